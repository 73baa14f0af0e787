package orbview;

import flash.display.BitmapData;
import flash.display.IBitmapDrawable;
import flash.geom.Matrix;

/**
	The texture the view is drawn from: a bitmap that takes each movie frame,
	at the detail the view can show, holding only the part of the movie the
	view shows (TextureArea).

	In Black Areas the bitmap carries `pad` rows of the stage colour above and
	below the movie, so that what lies past the movie's edge shows that colour.
**/
class Texture {
	/** The bitmap, null until the movie's size is known and the view has placed it. **/
	public var bitmap(default, null):BitmapData;

	/** Width and height of the whole movie in texture pixels. **/
	public var width(default, null) = 0;
	public var height(default, null) = 0;

	/** Rows of stage colour above and below the movie. **/
	public var pad(default, null) = 0;

	/** Where the movie's points lie in the bitmap, after `place`. **/
	public var area(default, null):TextureArea;

	var maxSize:Int;
	var stageColor:Int;
	var smooth:Bool;
	var movieW = 0;
	var movieH = 0;
	var coverage = 90.0;
	var drawMatrix = new Matrix();
	var columns:Array<Int> = [];

	/** `maxSize`: the widest bitmap the player should hold. **/
	public function new(maxSize:Int, config:Config) {
		this.maxSize = maxSize;
		stageColor = config.stageColor;
		smooth = config.smooth;
	}

	/** The movie's frame size: the next `fit` sizes the texture anew. **/
	public function useMovie(w:Int, h:Int) {
		movieW = w;
		movieH = h;
		width = 0;
	}

	/**
		Sizes the texture to what the view can show: as many texture pixels per
		degree as the screen has at the centre of the view, in steps of 128
		pixels, never more than the movie has; within a factor two of the
		movie's own detail it takes the movie's, copied pixel for pixel, which
		is cheaper than scaling. A wide view of a large movie thus copies far
		fewer pixels per frame. Zooming in past the texture's detail makes a
		larger one; zooming out keeps it until half of it would do. True when
		the size changed.
	**/
	public function fit(view:View, stageHeight:Float):Bool {
		if (movieW <= 0)
			return false;
		var stageH = Math.max(1, stageHeight);
		var perDegree = stageH / 2 / Math.tan(view.fov * Math.PI / 360) * Math.PI / 180;
		var most = Std.int(Math.min(movieW, maxSize));
		var wanted = Std.int(Math.min(most, Math.max(256, Math.ceil(360 * perDegree / 128) * 128)));
		if (wanted * 2 >= most)
			wanted = most;
		// Only Black Areas can look past the movie.
		var padRows = view.blackAreas ? Sphere.PAD : 0;
		coverage = view.coverage;
		if (width > 0 && wanted <= width && wanted * 2 > width && padRows == pad)
			return false;
		width = wanted;
		height = Std.int(Math.max(1, Math.round(movieH * width / movieW)));
		pad = padRows;
		return true;
	}

	/**
		Places the bitmap on what `sphere` shows, making it anew where its size
		or its rows change (a bitmap kept for other rows could show movie
		pixels where its stage colour rows should be).
	**/
	public function place(sphere:Sphere, view:View) {
		if (width <= 0)
			return;
		var a = new TextureArea(width, height, pad, coverage);
		a.place(view.yaw, sphere.westmost, sphere.eastmost, sphere.lowest, sphere.highest);
		if (bitmap == null || bitmap.width != a.width || bitmap.height != a.height || (pad > 0 && a.firstRow != area.firstRow)) {
			if (bitmap != null)
				bitmap.dispose();
			bitmap = new BitmapData(a.width, a.height, false, stageColor);
		}
		area = a;
		columns = a.copyColumns();
	}

	/** True when the movie's pixels go into the texture one for one. **/
	public var unscaled(get, never):Bool;

	function get_unscaled()
		return width == movieW && height == movieH;

	/**
		Copies the movie's current frame in: once, or twice where the texture
		spans the movie's seam. Stays on the player's renderer: reading the
		bitmap's pixels here (copyPixels, getPixel) would fetch it back every
		frame.
	**/
	public function copy(frame:IBitmapDrawable) {
		if (bitmap == null)
			return;
		for (column in columns) {
			drawMatrix.identity();
			drawMatrix.scale(width / movieW, height / movieH);
			drawMatrix.translate(column, pad - area.firstRow);
			bitmap.draw(frame, drawMatrix, null, null, null, smooth);
		}
	}
}
