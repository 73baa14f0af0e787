package orbview;

/**
	Which part of the movie the texture holds, and where a movie point lies in
	it.

	The texture holds what the view shows with a margin, not the whole movie:
	each frame is copied in whole, so its size is what a copy costs. Its
	columns are the movie's columns from `firstColumn` on (counted on without
	wrapping across the seam) and its rows the movie's rows from `firstRow`
	on, below `pad` rows of stage colour. A view that shows nearly a full turn
	(a pole, a wide view) takes the movie's full width, from its west edge, so
	that the texture repeats exactly once a turn.

	Sizes are in texture pixels: the movie's `movieWidth` x `movieHeight`
	frame scaled to `fullWidth` x `rows`.
**/
class TextureArea {
	/** Width and height the texture needs. **/
	public var width(default, null) = 0;
	public var height(default, null) = 0;

	/** True when the texture spans the whole turn and repeats across the seam. **/
	public var wholeTurn(default, null) = false;

	/** The movie column (of fullWidth a turn) and row at the texture's first movie pixel. **/
	public var firstColumn(default, null) = 0;
	public var firstRow(default, null) = 0;

	var fullWidth:Int;
	var rows:Int;
	var pad:Int;
	var coverage:Float;
	var yawTurns = 0.0;

	/**
		`fullWidth` x `rows`: the whole movie in texture pixels; `padRows` of
		stage colour above and below; `halfCoverage`: the degrees the movie
		covers up and down from its centre row.
	**/
	public function new(fullWidth:Int, rows:Int, padRows:Int, halfCoverage:Float) {
		this.fullWidth = fullWidth;
		this.rows = rows;
		pad = padRows;
		coverage = halfCoverage;
	}

	/**
		Places the area on what the mesh shows: its longitudes from `west` to
		`east` (turns relative to `yaw`, in degrees) and latitudes from `lowest`
		to `highest`, with a margin of four pixels and two degrees for the
		triangles' outlines and the filtering of their fills.
	**/
	public function place(yaw:Float, west:Float, east:Float, lowest:Float, highest:Float) {
		yawTurns = yaw / 360;
		var margin = 4 + fullWidth / 180;
		var top = Math.max(0, Math.floor(row(highest) - margin));
		var bottom = Math.min(rows, Math.ceil(row(lowest) + margin));
		if (bottom <= top) {
			top = 0;
			bottom = rows;
		}
		firstRow = Std.int(top);
		height = Std.int(bottom - top) + 2 * pad;
		var left = Math.floor(column(west) - margin);
		var right = Math.ceil(column(east) + margin);
		wholeTurn = !(east >= west) || right - left >= fullWidth;
		if (wholeTurn) {
			firstColumn = 0;
			width = fullWidth;
		} else {
			firstColumn = Std.int(left);
			width = Std.int(right - left);
		}
	}

	/** Texture x of longitude `u`, in turns relative to the yaw of the last `place`. **/
	public inline function x(u:Float):Float {
		return column(u) - firstColumn;
	}

	/** Texture y of latitude `lat` in degrees. **/
	public inline function y(lat:Float):Float {
		return pad + row(lat) - firstRow;
	}

	/**
		Where the movie's west edge goes in the texture for the copies: the
		first copy starts there, at 0 or left of it; a second one a turn
		further when the first ends inside the texture (the texture spans the
		seam).
	**/
	public function copyColumns():Array<Int> {
		var first = -(((firstColumn % fullWidth) + fullWidth) % fullWidth);
		return first + fullWidth < width ? [first, first + fullWidth] : [first];
	}

	inline function column(u:Float):Float {
		return (u + yawTurns + 0.5) * fullWidth;
	}

	inline function row(lat:Float):Float {
		return (0.5 - lat / (2 * coverage)) * rows;
	}
}
