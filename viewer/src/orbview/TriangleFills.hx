package orbview;

import flash.display.BitmapData;
import flash.display.Graphics;
import flash.geom.Matrix;

/**
	Draws a built Sphere into a Graphics: each triangle a bitmap fill of the
	texture with its own affine matrix, which every player draws, and the
	stage colour only where no triangle reaches (cells past the movie's top or
	bottom): filling the whole window under the triangles would cost the
	player a second pass over every pixel.
**/
class TriangleFills {
	static var m = new Matrix();

	/** Redraws `g` (a `width` x `height` window) from `sphere` over `texture`. **/
	public static function draw(g:Graphics, sphere:Sphere, texture:Texture, width:Float, height:Float, smooth:Bool, backColour:Int) {
		g.clear();
		var bitmap = texture.bitmap;
		if (bitmap == null) {
			g.beginFill(backColour);
			g.drawRect(0, 0, width, height);
			g.endFill();
			return;
		}
		var area = texture.area;
		var c = sphere.corners, p = sphere.points;
		var n = sphere.triangles;
		var s = [for (i in 0...n * 3) area.x(p[2 * i])];
		var t = [for (i in 0...n * 3) area.y(p[2 * i + 1])];

		// The stage colour first: uncovered cells, and triangles too thin in the
		// texture to have a fill.
		var flat = [for (k in 0...n) if (!fillable(s, t, 3 * k)) k];
		var holes = sphere.uncovered;
		if (holes.length > 0 || flat.length > 0) {
			g.beginFill(backColour);
			var i = 0;
			while (i < holes.length) {
				g.drawRect(holes[i], holes[i + 1], holes[i + 2], holes[i + 3]);
				i += 4;
			}
			for (k in flat) {
				var j = 6 * k;
				g.moveTo(c[j], c[j + 1]);
				g.lineTo(c[j + 2], c[j + 3]);
				g.lineTo(c[j + 4], c[j + 5]);
				g.lineTo(c[j], c[j + 1]);
			}
			g.endFill();
		}
		for (k in 0...n)
			if (fillable(s, t, 3 * k))
				triangle(g, bitmap, smooth, c, s, t, 3 * k);
	}

	static inline function fillable(s:Array<Float>, t:Array<Float>, i:Int):Bool {
		var det = (s[i + 1] - s[i]) * (t[i + 2] - t[i]) - (s[i + 2] - s[i]) * (t[i + 1] - t[i]);
		return Math.abs(det) >= 1e-9;
	}

	/**
		Fills the screen triangle of corners i, i+1, i+2 with the texture
		triangle at the same corners. The outline is pushed half a pixel outward
		so that neighbours overlap and no hairline of background shows along
		shared edges.
	**/
	static function triangle(g:Graphics, bitmap:BitmapData, smooth:Bool, c:Array<Float>, s:Array<Float>, t:Array<Float>, i:Int) {
		var x0 = c[2 * i], y0 = c[2 * i + 1], x1 = c[2 * i + 2], y1 = c[2 * i + 3], x2 = c[2 * i + 4], y2 = c[2 * i + 5];
		var s0 = s[i], t0 = t[i];
		var ds1 = s[i + 1] - s0, dt1 = t[i + 1] - t0, ds2 = s[i + 2] - s0, dt2 = t[i + 2] - t0;
		var det = ds1 * dt2 - ds2 * dt1;
		var dx1 = x1 - x0, dy1 = y1 - y0, dx2 = x2 - x0, dy2 = y2 - y0;
		var a = (dx1 * dt2 - dx2 * dt1) / det;
		var cc = (dx2 * ds1 - dx1 * ds2) / det;
		var b = (dy1 * dt2 - dy2 * dt1) / det;
		var d = (dy2 * ds1 - dy1 * ds2) / det;
		m.a = a;
		m.b = b;
		m.c = cc;
		m.d = d;
		m.tx = x0 - a * s0 - cc * t0;
		m.ty = y0 - b * s0 - d * t0;

		var cx = (x0 + x1 + x2) / 3, cy = (y0 + y1 + y2) / 3;
		g.beginBitmapFill(bitmap, m, true, smooth);
		g.moveTo(out(x0, cx), out(y0, cy));
		g.lineTo(out(x1, cx), out(y1, cy));
		g.lineTo(out(x2, cx), out(y2, cy));
		g.endFill();
	}

	static inline function out(v:Float, centre:Float):Float {
		return v > centre ? v + 0.5 : (v < centre ? v - 0.5 : v);
	}
}
