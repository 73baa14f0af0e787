package orbview;

import flash.display.BitmapData;
import flash.display.IBitmapDrawable;
import flash.geom.Matrix;
import flash.geom.Rectangle;

/**
	The equirectangular texture the view is drawn from: a bitmap that takes
	each movie frame, scaled to the detail the view can show and copied only
	where the view looks.

	In Black Areas the bitmap carries `pad` rows of the stage colour above and
	below the movie, so that what lies past the movie's edge shows that colour.
**/
class Texture {
	/** The bitmap, null until the movie's size is known. **/
	public var bitmap(default, null):BitmapData;

	/** Width and height of the movie part of the bitmap. **/
	public var width(default, null) = 0;
	public var height(default, null) = 0;

	/** Rows of stage colour above and below the movie. **/
	public var pad(default, null) = 0;

	var maxSize:Int;
	var stageColor:Int;
	var smooth:Bool;
	var movieW = 0;
	var movieH = 0;
	var drawMatrix = new Matrix();
	var clips:Array<Rectangle> = [];

	/** `maxSize`: the widest bitmap the player should hold. **/
	public function new(maxSize:Int, config:Config) {
		this.maxSize = maxSize;
		stageColor = config.stageColor;
		smooth = config.smooth;
	}

	/** The movie's frame size: the next `fit` sizes the bitmap anew. **/
	public function useMovie(w:Int, h:Int) {
		movieW = w;
		movieH = h;
		width = 0;
	}

	/**
		Sizes the bitmap to what the view can show: as many texture pixels per
		degree as the screen has at the centre of the view, in steps of 128
		pixels, never more than the movie has. A wide view of a large movie thus
		copies far fewer pixels per frame. Zooming in past the texture's detail
		makes a larger one; zooming out keeps it until half of it would do.
		True when the bitmap was made anew.
	**/
	public function fit(view:View, stageHeight:Float):Bool {
		if (movieW <= 0)
			return false;
		var stageH = Math.max(1, stageHeight);
		var perDegree = stageH / 2 / Math.tan(view.fov * Math.PI / 360) * Math.PI / 180;
		var most = Std.int(Math.min(movieW, maxSize));
		var wanted = Std.int(Math.min(most, Math.max(256, Math.ceil(360 * perDegree / 128) * 128)));
		if (bitmap != null && wanted <= width && wanted * 2 > width)
			return false;
		width = wanted;
		height = Std.int(Math.max(1, Math.round(movieH * width / movieW)));
		if (bitmap != null)
			bitmap.dispose();
		// Only Black Areas can look past the movie.
		pad = view.blackAreas ? Sphere.PAD : 0;
		bitmap = new BitmapData(width, height + 2 * pad, false, stageColor);
		drawMatrix.identity();
		drawMatrix.scale(width / movieW, height / movieH);
		drawMatrix.translate(0, pad);
		return true;
	}

	/** Limits the copies to the parts the view shows, with a margin; two across the seam. **/
	public function showOnly(sphere:Sphere, view:View) {
		clips = [];
		if (bitmap == null)
			return;
		var margin = 4 + width / 180; // four pixels and two degrees
		var top = pad + (0.5 - sphere.highest / (2 * view.coverage)) * height - margin;
		var bottom = pad + (0.5 - sphere.lowest / (2 * view.coverage)) * height + margin;
		top = Config.clamp(top, pad, pad + height);
		bottom = Config.clamp(bottom, pad, pad + height);
		if (bottom <= top)
			return;
		var west = (view.yaw / 360 + sphere.westmost + 0.5) * width - margin;
		var east = (view.yaw / 360 + sphere.eastmost + 0.5) * width + margin;
		if (sphere.eastmost - sphere.westmost > 0.9 || east - west >= width) {
			clips.push(new Rectangle(0, top, width, bottom - top));
			return;
		}
		var turns = Math.ffloor(west / width);
		west -= turns * width;
		east -= turns * width;
		clips.push(new Rectangle(west, top, Math.min(east, width) - west, bottom - top));
		if (east > width)
			clips.push(new Rectangle(0, top, east - width, bottom - top));
	}

	/**
		Copies the movie's current frame in, only where the view shows it: a
		wide window on a large movie shows a third of it or less, and the copy
		is most of the viewer's work per frame. Stays on the player's renderer:
		reading the bitmap's pixels here (copyPixels, getPixel) would fetch it
		back every frame.
	**/
	public function copy(frame:IBitmapDrawable) {
		for (clip in clips)
			bitmap.draw(frame, drawMatrix, null, null, clip, smooth);
	}
}
