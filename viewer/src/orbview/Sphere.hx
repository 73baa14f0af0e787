package orbview;

/**
	The perspective view of an equirectangular movie as a mesh of triangles,
	each carrying its screen corners and the movie points they show.

	The screen is cut into a grid of cells; for each grid point the ray through
	it is turned into longitude and latitude, that is into a point of the
	movie. Each cell is then drawn as two triangles, each to be filled with an
	affine map of the texture (every player draws those: see TriangleFills).
	Cells where the affine approximation would break down (near a pole, where
	longitude turns quickly) or that cross the edge of a cylindrical movie are
	halved or quartered, a few levels deep (see drawCell). The cells that hold
	a pole are drawn as a fan of triangles from the pole, where that takes
	fewer triangles (see fanCell).

	Longitudes are kept in turns relative to the view's yaw and run on without
	a jump through each triangle, so a triangle across the movie's seam reaches
	past -0.5 or 0.5. Above and below the movie the texture carries `pad` rows
	of the stage colour, so a triangle reaching past the movie's edge shows
	that colour.

	The geometry depends only on the view, so it is rebuilt only when the view
	or the stage changes; new movie frames reach the screen through the bitmap.
**/
class Sphere {
	/** Rows of stage colour above and below the movie in a Black Areas texture. **/
	public static inline var PAD = 8;

	var cell:Float;
	var maxDepth:Int;
	var tolerance:Float;
	var limit = 1.0;
	var pad = 0;
	var pixelsPerDegree = 1.0;

	// Camera basis of the current build, and the focal length in pixels.
	var fx = 0.0; var fy = 0.0; var fz = 0.0;
	var rx = 0.0; var rz = 0.0;
	var ux = 0.0; var uy = 0.0; var uz = 0.0;
	var focal = 1.0;
	var halfW = 0.0; var halfH = 0.0;

	// Rows the movie's height takes in the texture, and the half height it covers in degrees.
	var texH = 1.0;
	var coverage = 90.0;

	// Grid corners: screen x, y, longitude in turns (-0.5..0.5), latitude in degrees.
	var gx:Array<Float> = [];
	var gy:Array<Float> = [];
	var gu:Array<Float> = [];
	var gl:Array<Float> = [];

	/** Triangles of the last build. **/
	public var triangles(default, null) = 0;

	/** Per triangle corner (three a triangle): screen x and y. **/
	public var corners(default, null):Array<Float> = [];

	/**
		Per triangle corner: the movie point shown there, longitude in turns
		relative to the view's yaw and latitude in degrees.
	**/
	public var points(default, null):Array<Float> = [];

	/**
		Screen rectangles (x, y, width, height) of the cells that lie wholly
		past the movie's top or bottom: no triangle covers them.
	**/
	public var uncovered(default, null):Array<Float> = [];

	/**
		What the last build shows of the movie, over all triangle corners:
		longitudes in turns from `westmost` to `eastmost` (relative to the
		view's yaw, so the range runs through the view even across the movie's
		seam) and latitudes in degrees from `lowest` to `highest`.
	**/
	public var westmost(default, null) = 0.0;
	public var eastmost(default, null) = 0.0;
	public var lowest(default, null) = 0.0;
	public var highest(default, null) = 0.0;

	var yawTurns = 0.0;

	/**
		`cellSize`: the starting grid, pixels; `depth`: how often a cell may be
		split; `errorPixels`: how far the affine fill of a cell may stray from
		the true projection before the cell is split, on a window up to 480
		pixels high (in proportion on taller ones).
	**/
	public function new(cellSize:Float, depth:Int, errorPixels:Float) {
		cell = cellSize;
		maxDepth = depth;
		tolerance = errorPixels;
	}

	/**
		Builds the mesh for the view on a `width` x `height` window. The movie
		takes `movieRows` rows in the texture with `padRows` of stage colour
		above and below it, and covers `halfCoverage` degrees up and down.
	**/
	public function build(view:View, width:Float, height:Float, halfCoverage:Float, movieRows:Float, padRows:Int) {
		texH = movieRows;
		pad = padRows;
		coverage = halfCoverage;
		triangles = 0;
		corners.resize(0);
		points.resize(0);
		uncovered.resize(0);
		westmost = 1;
		eastmost = -1;
		lowest = 90;
		highest = -90;
		yawTurns = view.yaw / 360;
		if (width < 1 || height < 1)
			return;
		// The allowed miss grows with the window: what counts is how far off
		// it looks, and every triangle costs the player the same.
		limit = tolerance * Math.max(1, height / 480);

		var d2r = Math.PI / 180;
		var cy = Math.cos(view.yaw * d2r), sy = Math.sin(view.yaw * d2r);
		var cp = Math.cos(view.pitch * d2r), sp = Math.sin(view.pitch * d2r);
		fx = cp * sy; fy = sp; fz = cp * cy;
		rx = cy; rz = -sy;
		ux = -sp * sy; uy = cp; uz = -sp * cy;
		halfW = width / 2;
		halfH = height / 2;
		focal = halfH / Math.tan(view.fov * d2r / 2);
		pixelsPerDegree = focal * d2r;

		// The pole in front of the viewer lies on the centre column of the
		// screen (the view does not roll); a movie short of a full sphere has
		// no pole to show.
		poleY = Math.NaN;
		if (coverage >= 90 && Math.abs(fy) > 1e-9) {
			poleY = halfH - focal * uy / fy;
			poleLat = fy > 0 ? 90 : -90;
		}

		var cols = Std.int(Math.max(1, Math.ceil(width / cell)));
		var rows = Std.int(Math.max(1, Math.ceil(height / cell)));
		var n = (cols + 1) * (rows + 1);
		gx.resize(n); gy.resize(n); gu.resize(n); gl.resize(n);
		var i = 0;
		for (r in 0...rows + 1) {
			var y = height * r / rows;
			for (c in 0...cols + 1) {
				var x = width * c / cols;
				gx[i] = x;
				gy[i] = y;
				gu[i] = lonAt(x, y);
				gl[i] = latAt;
				i++;
			}
		}
		for (r in 0...rows) {
			for (c in 0...cols) {
				var a = r * (cols + 1) + c;
				var b = a + 1;
				var d = a + cols + 1;
				var e = d + 1;
				drawCell(gx[a], gy[a], gx[e], gy[e], gu[a], gl[a], gu[b], gl[b], gu[e], gl[e], gu[d], gl[d], 0, 0);
			}
		}
	}

	// Screen y of the pole in front of the viewer (NaN when the view is level), and its latitude.
	var poleY = Math.NaN;
	var poleLat = 90.0;

	// Latitude of the last lonAt call, in degrees.
	var latAt = 0.0;

	/** Longitude in turns of the ray through screen point (x, y); sets latAt. **/
	function lonAt(x:Float, y:Float):Float {
		var sx = x - halfW, sy = halfH - y;
		var dx = fx * focal + rx * sx + ux * sy;
		var dy = fy * focal + uy * sy;
		var dz = fz * focal + rz * sx + uz * sy;
		latAt = Math.atan2(dy, Math.sqrt(dx * dx + dz * dz)) * 180 / Math.PI;
		return Math.atan2(dx, dz) / (2 * Math.PI);
	}

	/**
		One cell, corners clockwise from top left: a (x0,y0), b (x1,y0),
		e (x1,y1), d (x0,y1); u in turns, l latitude in degrees. `splitsX` and
		`splitsY` count how often the cell's column and row were halved.

		A cell is drawn as two triangles, cut along whichever diagonal misses
		the true centre of the cell by less. Where both miss by more than the
		allowed error it is halved across the direction the projection bends
		in (left and right halves when only its top and bottom edges bend, top
		and bottom halves when only its sides do), or quartered: every
		triangle is a draw of its own for the player, so each one saved counts.
	**/
	function drawCell(x0:Float, y0:Float, x1:Float, y1:Float, ua:Float, la:Float, ub:Float, lb:Float, ue:Float, le:Float, ud:Float, ld:Float,
			splitsX:Int, splitsY:Int, tryFan = true) {
		// Outside the movie on one side at all four corners: the background shows.
		if ((la > coverage && lb > coverage && le > coverage && ld > coverage)
			|| (la < -coverage && lb < -coverage && le < -coverage && ld < -coverage)) {
			uncovered.push(x0);
			uncovered.push(y0);
			uncovered.push(x1 - x0);
			uncovered.push(y1 - y0);
			return;
		}
		// Unwrap longitudes to the side of the first corner.
		ub = near(ub, ua);
		ue = near(ue, ua);
		ud = near(ud, ua);
		var xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
		var um = near(lonAt(xm, ym), ua), lm = latAt;
		// How far the two triangles miss the true centre of the cell, in screen
		// pixels, when they share the diagonal a-e and when they share b-d.
		var missAE = missPixels(um, lm, (ua + ue) / 2, (la + le) / 2);
		var missBD = missPixels(um, lm, (ub + ud) / 2, (lb + ld) / 2);
		var canX = splitsX < maxDepth, canY = splitsY < maxDepth;
		if (tryFan && x0 <= halfW && halfW <= x1 && y0 <= poleY && poleY <= y1
			&& fanCell(x0, y0, x1, y1, ua, la, ub, lb, ue, le, ud, ld, splitsX, splitsY))
			return;
		if (canX || canY) {
			var uMin = Math.min(Math.min(ua, ub), Math.min(ue, ud));
			var uMax = Math.max(Math.max(ua, ub), Math.max(ue, ud));
			var lMin = Math.min(Math.min(la, lb), Math.min(le, ld));
			var lMax = Math.max(Math.max(la, lb), Math.max(le, ld));
			var crossesEdge = (lMax > coverage && lMin < coverage) || (lMin < -coverage && lMax > -coverage);
			var vSpan = (lMax - lMin) / (2 * coverage) * texH;
			var forced = uMax - uMin > 0.25 || (crossesEdge && vSpan > pad);
			if (forced || Math.min(missAE, missBD) > limit) {
				var uab = near(lonAt(xm, y0), ua), lab = latAt;
				var ube = near(lonAt(x1, ym), ua), lbe = latAt;
				var ude = near(lonAt(xm, y1), ua), lde = latAt;
				var uad = near(lonAt(x0, ym), ua), lad = latAt;
				// How far the top and bottom edges, and the sides, bend away from straight lines.
				var bendAcross = Math.max(missPixels(uab, lab, (ua + ub) / 2, (la + lb) / 2), missPixels(ude, lde, (ud + ue) / 2, (ld + le) / 2));
				var bendDown = Math.max(missPixels(uad, lad, (ua + ud) / 2, (la + ld) / 2), missPixels(ube, lbe, (ub + ue) / 2, (lb + le) / 2));
				var halveX = canX && (!canY || (!forced && bendDown <= limit / 2));
				var halveY = canY && (!canX || (!forced && bendAcross <= limit / 2));
				if (halveX && !halveY) {
					drawCell(x0, y0, xm, y1, ua, la, uab, lab, ude, lde, ud, ld, splitsX + 1, splitsY);
					drawCell(xm, y0, x1, y1, uab, lab, ub, lb, ue, le, ude, lde, splitsX + 1, splitsY);
				} else if (halveY && !halveX) {
					drawCell(x0, y0, x1, ym, ua, la, ub, lb, ube, lbe, uad, lad, splitsX, splitsY + 1);
					drawCell(x0, ym, x1, y1, uad, lad, ube, lbe, ue, le, ud, ld, splitsX, splitsY + 1);
				} else {
					drawCell(x0, y0, xm, ym, ua, la, uab, lab, um, lm, uad, lad, splitsX + 1, splitsY + 1);
					drawCell(xm, y0, x1, ym, uab, lab, ub, lb, ube, lbe, um, lm, splitsX + 1, splitsY + 1);
					drawCell(xm, ym, x1, y1, um, lm, ube, lbe, ue, le, ude, lde, splitsX + 1, splitsY + 1);
					drawCell(x0, ym, xm, y1, uad, lad, um, lm, ude, lde, ud, ld, splitsX + 1, splitsY + 1);
				}
				return;
			}
		}
		// Longitudes relative to the yaw, the first corner's within half a turn of it.
		var shift = yawTurns + Math.ffloor(ua - yawTurns + 0.5);
		ua -= shift;
		ub -= shift;
		ue -= shift;
		ud -= shift;
		if (missAE <= missBD) {
			triangle(x0, y0, ua, la, x1, y0, ub, lb, x1, y1, ue, le);
			triangle(x0, y0, ua, la, x1, y1, ue, le, x0, y1, ud, ld);
		} else {
			triangle(x0, y0, ua, la, x1, y0, ub, lb, x0, y1, ud, ld);
			triangle(x1, y0, ub, lb, x1, y1, ue, le, x0, y1, ud, ld);
		}
	}

	/**
		A cell that holds the pole: longitude turns all the way round it, so a
		grid cell there only fits when tiny. A fan of triangles from the pole
		to the cell's outline fits far better (the meridians run straight out
		of the pole on the screen): the outline is cut into pieces, each the
		base of a triangle with its tip on the pole, until every triangle
		misses by at most the allowed error at the middles of its sides and at
		its centre. The tip shows the pole at the longitude halfway between the
		base's ends. The fan is taken when it needs fewer triangles than
		splitting the cell, which is tried and taken back; false when the fan
		cannot fit, and nothing is drawn then.
	**/
	function fanCell(x0:Float, y0:Float, x1:Float, y1:Float, ua:Float, la:Float, ub:Float, lb:Float, ue:Float, le:Float, ud:Float, ld:Float,
			splitsX:Int, splitsY:Int):Bool {
		fan.resize(0);
		var px = halfW, py = poleY;
		if (!(fanEdge(px, py, x0, y0, ua, la, x1, y0, ub, lb, 0) && fanEdge(px, py, x1, y0, ub, lb, x1, y1, ue, le, 0)
			&& fanEdge(px, py, x1, y1, ue, le, x0, y1, ud, ld, 0) && fanEdge(px, py, x0, y1, ud, ld, x0, y0, ua, la, 0)))
			return false;
		var pieces = fan.copy();
		var fanTriangles = Std.int(pieces.length / 8);
		if (splitsX < maxDepth || splitsY < maxDepth) {
			// What splitting would take: tried, and taken back when the fan does better.
			var mark = triangles, marks = [corners.length, points.length, uncovered.length];
			var extent = [westmost, eastmost, lowest, highest];
			drawCell(x0, y0, x1, y1, ua, la, ub, lb, ue, le, ud, ld, splitsX, splitsY, false);
			if (triangles - mark <= fanTriangles)
				return true;
			triangles = mark;
			corners.resize(marks[0]);
			points.resize(marks[1]);
			uncovered.resize(marks[2]);
			westmost = extent[0];
			eastmost = extent[1];
			lowest = extent[2];
			highest = extent[3];
		}
		var i = 0;
		while (i < pieces.length) {
			var u0 = pieces[i + 2], u1 = near(pieces[i + 6], u0);
			var tip = (u0 + u1) / 2;
			var shift = yawTurns + Math.ffloor(tip - yawTurns + 0.5);
			triangle(px, py, tip - shift, poleLat, pieces[i], pieces[i + 1], u0 - shift, pieces[i + 3], pieces[i + 4], pieces[i + 5], u1 - shift, pieces[i + 7]);
			i += 8;
		}
		return true;
	}

	// Fan pieces found by fanEdge: x, y, u, l of both ends of each base.
	var fan:Array<Float> = [];

	/**
		Cuts the piece (xa, ya)-(xb, yb) of a cell's outline until the
		triangles from the pole (px, py) to each piece fit; false when a piece
		two pixels short still does not (the cell is too large for a fan).
	**/
	function fanEdge(px:Float, py:Float, xa:Float, ya:Float, ua:Float, la:Float, xb:Float, yb:Float, ub:Float, lb:Float, depth:Int):Bool {
		// A piece in line with the pole makes no triangle.
		if (Math.abs((xa - px) * (yb - py) - (xb - px) * (ya - py)) < 1e-9)
			return true;
		ub = near(ub, ua);
		var tip = (ua + ub) / 2;
		var worst = Math.max(Math.max(fanMiss((px + xa) / 2, (py + ya) / 2, (tip + ua) / 2, (poleLat + la) / 2),
			fanMiss((px + xb) / 2, (py + yb) / 2, (tip + ub) / 2, (poleLat + lb) / 2)),
			Math.max(fanMiss((xa + xb) / 2, (ya + yb) / 2, (ua + ub) / 2, (la + lb) / 2),
				fanMiss((px + xa + xb) / 3, (py + ya + yb) / 3, (tip + ua + ub) / 3, (poleLat + la + lb) / 3)));
		if (worst <= limit) {
			for (v in [xa, ya, ua, la, xb, yb, ub, lb])
				fan.push(v);
			return true;
		}
		var dx = xb - xa, dy = yb - ya;
		if (dx * dx + dy * dy < 4 || depth > 12)
			return false;
		var xm = (xa + xb) / 2, ym = (ya + yb) / 2;
		var um = near(lonAt(xm, ym), ua), lm = latAt;
		return fanEdge(px, py, xa, ya, ua, la, xm, ym, um, lm, depth + 1) && fanEdge(px, py, xm, ym, um, lm, xb, yb, ub, lb, depth + 1);
	}

	/** How far the fill at screen point (x, y) misses, when it shows the movie point (u, l) there. **/
	function fanMiss(x:Float, y:Float, u:Float, l:Float):Float {
		var tu = near(lonAt(x, y), u);
		return missPixels(tu, latAt, u, l);
	}

	/** Screen pixels between the true point (u, l) and the interpolated one (iu, il); u in turns, l in degrees. **/
	inline function missPixels(u:Float, l:Float, iu:Float, il:Float):Float {
		var dLon = (u - iu) * 360 * Math.cos(l * Math.PI / 180);
		var dLat = l - il;
		return Math.sqrt(dLon * dLon + dLat * dLat) * pixelsPerDegree;
	}

	static inline function near(u:Float, ref:Float):Float {
		return u - ref > 0.5 ? u - 1 : (u - ref < -0.5 ? u + 1 : u);
	}

	function triangle(x0:Float, y0:Float, u0:Float, l0:Float, x1:Float, y1:Float, u1:Float, l1:Float, x2:Float, y2:Float, u2:Float, l2:Float) {
		corner(x0, y0, u0, l0);
		corner(x1, y1, u1, l1);
		corner(x2, y2, u2, l2);
		triangles++;
	}

	inline function corner(x:Float, y:Float, u:Float, l:Float) {
		corners.push(x);
		corners.push(y);
		points.push(u);
		points.push(l);
		if (u < westmost) westmost = u;
		if (u > eastmost) eastmost = u;
		if (l < lowest) lowest = l;
		if (l > highest) highest = l;
	}
}
