import orbview.Config;
import orbview.Sphere;
import orbview.TextureArea;
import orbview.View;

/**
	The viewer's reading of config.xml, its view limits and where its mesh
	finds the movie in the texture, run with the Haxe
	interpreter (haxe -cp src -cp tests -main LogicTest --interp).
**/
class LogicTest {
	static var passed = 0;
	static var failed = 0;

	static function check(name:String, got:Dynamic, want:Dynamic) {
		var ok = if (Std.isOfType(want, Float) && Std.isOfType(got, Float)) Math.abs((got : Float) - (want : Float)) < 1e-9 else got == want;
		if (ok)
			passed++;
		else {
			failed++;
			Sys.println('FAIL $name: got $got, want $want');
		}
	}

	static function file(elements:String):String {
		return "\u{FEFF}<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n <config>\r\n        <main>\r\n" + elements + "        </main>\r\n</config>\r\n";
	}

	static function el(name:String, value:String):String {
		return '                <$name>$value</$name>\r\n';
	}

	static function main() {
		// The file the publisher writes with its default options.
		var defaults = file(el("quality", "false") + el("movie", "tour.flv") + el("fov", "120") + el("yaw", "0") + el("pitch", "0")
			+ el("tilt", "90") + el("controls", "true") + el("volume", "50") + el("StageColor", "0x000000") + el("bufferingTime", "30000")
			+ el("bufferingTimeL", "30000") + el("ViewMode", "0") + el("PanningMode", "0") + el("balance", "0") + el("zoommax", "130"));
		var c = Config.parse(defaults);
		check("defaults movie", c.movie, "tour.flv");
		check("defaults fov", c.fov, 120.0);
		check("defaults smooth", c.smooth, false);
		check("defaults controls", c.controls, true);
		check("defaults buffer", c.bufferStart, 30.0);
		check("defaults zoom limit", c.zoomMax, 130.0);

		// One element changed at a time: [elements, what to read, expected].
		var cases:Array<Array<Dynamic>> = [
			[el("StageColor", "0xFF00FF"), "stageColor", 0xFF00FF],
			[el("StageColor", "0x00FF"), "stageColor", 0x0000FF],
			[el("StageColor", "red"), "stageColor", 0],
			[el("movie", "..\\..\\secret\\tour.flv"), "movie", "tour.flv"],
			[el("movie", "http://elsewhere/x.flv"), "movie", "x.flv"],
			[el("movie", ".."), "movie", ""],
			[el("fov", "10"), "fov", 40.0],
			[el("fov", "500"), "fov", 130.0],
			[el("fov", "abc"), "fov", 120.0],
			[el("fov", "150") + el("zoommax", "160"), "fov", 150.0],
			[el("zoommax", "0"), "zoomMax", 130.0],
			[el("zoommax", "400"), "zoomMax", 160.0],
			[el("zoommax", "20"), "zoomMax", 40.0],
			[el("pitch", "-200"), "pitch", -90.0],
			[el("tilt", "0"), "tilt", 1.0],
			[el("volume", "150"), "volume", 100.0],
			[el("balance", "60"), "balance", 60.0],
			[el("bufferingTime", "0"), "bufferStart", 0.1],
			[el("bufferingTime", "2500"), "bufferStart", 2.5],
			[el("bufferingTimeL", "100"), "bufferPlay", 0.1],
			[el("ViewMode", "1"), "viewMode", 1],
			[el("ViewMode", "7"), "viewMode", 1],
			[el("PanningMode", "1"), "panningMode", 1],
			[el("controls", "false"), "controls", false],
			[el("quality", "true"), "smooth", true],
			["", "movie", ""],
		];
		for (k in cases) {
			var got = Reflect.field(Config.parse(file(k[0])), k[1]);
			check('${k[1]} from ${StringTools.trim(k[0])}', got, k[2]);
		}
		check("not XML", Config.parse("<config><main><fov>60").fov, 120.0);
		check("empty file", Config.parse("").movie, "");
		check("null", Config.parse(null).fov, 120.0);

		// The viewer's own folder, where config.xml and the movie are.
		var urls = [
			["http://host/site/orbview.swf", "http://host/site/"],
			["http://host/a/b/orbview.swf?v=1/2#x/y", "http://host/a/b/"],
			["file:///C:/web/orbview.swf", "file:///C:/web/"],
			["orbview.swf", ""],
		];
		for (u in urls)
			check('folder of ${u[0]}', Config.folderOf(u[0]), u[1]);

		// View limits: [view mode, tilt, movie w, h, asked fov, asked pitch, fov, pitch].
		var limits:Array<Array<Float>> = [
			[0, 90, 2000, 1000, 120, 0, 120, 0], // sphere: room to look
			[0, 90, 2000, 1000, 120, 80, 120, 30], // the top edge stops at +90
			[0, 90, 2000, 1000, 120, -80, 120, -30],
			[0, 60, 2000, 1000, 120, 0, 120, 0], // tilt 60: 120 fits exactly
			[0, 40, 2000, 1000, 120, 20, 80, 0], // tilt 40: the view shrinks to 80
			[0, 90, 4000, 1000, 120, 30, 90, 0], // 4:1 band covers +-45
			[0, 90, 4000, 1000, 60, 30, 60, 15],
			[0, 90, 8000, 1000, 60, 0, 45, 0], // 8:1 covers +-22.5, below the least zoom
			[1, 90, 4000, 1000, 120, 60, 120, 60], // Black Areas looks past the band
			[1, 90, 4000, 1000, 20, 100, 40, 90],
			[1, 40, 2000, 1000, 130, -95, 130, -90], // tilt only limits Classic
		];
		for (l in limits) {
			var cfg = new Config();
			cfg.viewMode = Std.int(l[0]);
			cfg.tilt = l[1];
			var v = new View(cfg);
			v.setCoverage(View.coverageOf(l[2], l[3]));
			v.set(0, l[5], l[4]);
			var name = 'mode ${l[0]} tilt ${l[1]} movie ${l[2]}x${l[3]} fov ${l[4]} pitch ${l[5]}';
			check(name + ": fov", v.fov, l[6]);
			check(name + ": pitch", v.pitch, l[7]);
		}
		check("2:1 covers 90", View.coverageOf(1920, 960), 90.0);
		check("4:1 covers 45", View.coverageOf(4096, 1024), 45.0);
		check("1:1 covers 90", View.coverageOf(1000, 1000), 90.0);
		check("no size covers 90", View.coverageOf(0, 0), 90.0);

		for (w in [[0.0, 0.0], [270.0, -90.0], [-190.0, 170.0], [180.0, -180.0], [725.0, 5.0]])
			check('wrap ${w[0]}', View.wrap(w[0]), w[1]);
		for (p in [[90.0, 100.0, 1.0], [-90.0, 50.0, -0.5], [30.0, 100.0, 0.5], [90.0, 0.0, 0.0], [0.0, 100.0, 0.0]])
			check('pan yaw ${p[0]} balance ${p[1]}', View.pan(p[0], p[1]), p[2]);

		// The texture holds what the mesh shows: every triangle corner lands
		// inside it, on the movie pixel of its longitude as the copies place
		// the movie. [mode, movie w, h, texture width, yaw, pitch, fov].
		var views:Array<Array<Float>> = [
			[0, 1920, 960, 1920, 0, 0, 40],
			[0, 1920, 960, 1920, 180, 0, 90], // across the seam
			[0, 1920, 960, 1920, -170, 10, 120],
			[0, 1920, 960, 768, 95, -20, 100],
			[1, 1920, 960, 1920, 30, 60, 90], // the pole: the whole turn
			[1, 1920, 960, 1920, 180, -60, 120],
			[1, 1920, 960, 1920, 0, 50, 40], // near the pole, not on it
			[1, 1920, 960, 1920, -45, 63.43494882292201, 90], // the pole on a corner of four grid cells
			[0, 1920, 960, 1920, 0, 30, 120], // the pole on the window's top edge
			[1, 4096, 1024, 2048, 170, 30, 120], // a band: stage colour above
			[1, 4096, 1024, 2048, 10, -90, 130],
		];
		for (v in views) {
			var cfg = new Config();
			cfg.viewMode = Std.int(v[0]);
			var view = new View(cfg);
			view.setCoverage(View.coverageOf(v[1], v[2]));
			view.set(v[4], v[5], v[6]);
			var full = Std.int(v[3]), rows = Std.int(Math.round(v[2] * v[3] / v[1]));
			var pad = view.blackAreas ? Sphere.PAD : 0;
			var sphere = new Sphere(200, 6, 1);
			sphere.build(view, 1200, 720, view.coverage, rows, pad);
			var area = new TextureArea(full, rows, pad, view.coverage);
			area.place(view.yaw, sphere.westmost, sphere.eastmost, sphere.lowest, sphere.highest);
			var copies = area.copyColumns();
			var name = 'mode ${v[0]} movie ${v[1]}x${v[2]} yaw ${v[4]} pitch ${v[5]} fov ${v[6]}';
			var misses = 0;
			for (i in 0...sphere.triangles * 3) {
				var u = sphere.points[2 * i], lat = sphere.points[2 * i + 1];
				var x = area.x(u), y = area.y(lat);
				var column = ((u + view.yaw / 360 + 0.5) % 1 + 1) % 1 * full;
				var placed = area.wholeTurn ? Math.abs(((x - column) / full) - Math.round((x - column) / full)) < 1e-9 : x >= 1 && x <= area.width - 1
					&& copies.filter(function(c) return Math.abs(c + column - x) < 1e-6 || Math.abs(c + column + full - x) < 1e-6).length > 0;
				var row = pad + (0.5 - lat / (2 * view.coverage)) * rows - area.firstRow;
				if (!placed || Math.abs(y - row) > 1e-9 || y < 0 || y > area.height)
					misses++;
			}
			check(name + ": corners outside the texture or off their movie pixel", misses, 0);
			check(name + ": the copies reach the texture's left edge", copies[0] <= 0, true);
			check(name + ": the copies reach its right edge", copies[copies.length - 1] + full >= area.width, true);
			check(name + ": the texture is no larger than the movie", area.width <= full && area.height <= rows + 2 * pad, true);

			// The triangles and the uncovered cells tile the window: no gap, no overlap.
			var covered = 0.0;
			var c = sphere.corners;
			for (k in 0...sphere.triangles)
				covered += Math.abs((c[6 * k + 2] - c[6 * k]) * (c[6 * k + 5] - c[6 * k + 1]) - (c[6 * k + 4] - c[6 * k]) * (c[6 * k + 3] - c[6 * k + 1])) / 2;
			for (k in 0...Std.int(sphere.uncovered.length / 4))
				covered += sphere.uncovered[4 * k + 2] * sphere.uncovered[4 * k + 3];
			check(name + ": the mesh covers the window once", Math.abs(covered - 1200 * 720) < 1e-3, true);

			// Triangles with a corner on a pole (the fan round it) miss by at most
			// the allowed 1.5 pixels of a 720-pixel window anywhere inside.
			var fanned = 0, worst = 0.0;
			for (k in 0...sphere.triangles) {
				if (![for (j in 0...3) Math.abs(sphere.points[6 * k + 2 * j + 1])].contains(90))
					continue;
				fanned++;
				for (i in 0...9) for (j in 0...9 - i) {
					var w = [i / 8, j / 8, 1 - i / 8 - j / 8];
					var x = 0.0, y = 0.0, u = 0.0, lat = 0.0;
					for (n in 0...3) {
						x += w[n] * c[6 * k + 2 * n];
						y += w[n] * c[6 * k + 2 * n + 1];
						u += w[n] * sphere.points[6 * k + 2 * n];
						lat += w[n] * sphere.points[6 * k + 2 * n + 1];
					}
					@:privateAccess {
						var trueU = sphere.lonAt(x, y) - view.yaw / 360;
						trueU -= Math.fround(trueU - u);
						worst = Math.max(worst, sphere.missPixels(trueU, sphere.latAt, u, lat));
					}
				}
			}
			// How far the view reaches past a pole of the movie, in degrees (on the edge: either way).
			var past = v[2] * 2 >= v[1] ? Math.abs(v[5]) + v[6] / 2 - 90 : -90;
			if (Math.abs(past) > 1)
				check(name + ": a fan round the pole in view", fanned > 0, past > 0);
			check(name + ": the fan misses by at most the allowed error", worst <= 1.5 + 1e-9, true);
		}
		check("a narrow view takes a part of the movie", {
			var cfg = new Config();
			var view = new View(cfg);
			view.set(0, 0, 40);
			var sphere = new Sphere(200, 6, 1);
			sphere.build(view, 1200, 720, 90, 960, 0);
			var area = new TextureArea(1920, 960, 0, 90);
			area.place(0, sphere.westmost, sphere.eastmost, sphere.lowest, sphere.highest);
			area.width < 500 && area.height < 300;
		}, true);

		Sys.println('$passed passed, $failed failed');
		Sys.exit(failed == 0 ? 0 : 1);
	}
}
