package orbview;

/**
	The settings of one published viewer, read from the `config.xml` that the
	publisher writes beside `orbview.swf`.

	Every value is checked on the way in: a missing, empty or malformed element
	keeps its default, and numbers are held inside the ranges the viewer can
	show, so a hand-edited or damaged file never leaves the viewer in a state it
	cannot draw.
**/
class Config {
	/** Smallest vertical field of view the zoom reaches, degrees. **/
	public static inline var MIN_FOV = 40.0;

	/** Largest zoom limit accepted: a perspective view cannot reach 180 degrees. **/
	public static inline var MAX_ZOOM_LIMIT = 160.0;

	public var smooth = false;

	/** File name of the movie, beside the viewer; empty when none is named. **/
	public var movie = "";

	public var fov = 120.0;
	public var yaw = 0.0;
	public var pitch = 0.0;
	public var tilt = 90.0;
	public var controls = true;

	/** 0..100 **/
	public var volume = 50.0;

	public var stageColor = 0x000000;

	/** Seconds of movie to hold before play starts. **/
	public var bufferStart = 30.0;

	/** Seconds of movie to hold while playing. **/
	public var bufferPlay = 30.0;

	/** 0 Classic (vertical limit), 1 Black Areas (full sphere). **/
	public var viewMode = 0;

	/** 0 Classic (drag), 1 Half Area (turn toward the pointer while held). **/
	public var panningMode = 0;

	/** 0..100: how far the sound follows the view. **/
	public var balance = 0.0;

	public var zoomMax = 130.0;

	public function new() {}

	public static function parse(text:String):Config {
		var c = new Config();
		if (text == null)
			return c;
		// The publisher starts the file with a UTF-8 byte order mark.
		if (text.charCodeAt(0) == 0xFEFF)
			text = text.substr(1);
		var values = new Map<String, String>();
		try {
			collect(Xml.parse(text), values);
		} catch (e:Dynamic) {
			return c;
		}

		c.smooth = flag(values.get("quality"), c.smooth);
		c.movie = movieName(values.get("movie"));
		c.zoomMax = number(values.get("zoommax"), c.zoomMax);
		if (c.zoomMax <= 0)
			c.zoomMax = 130;
		c.zoomMax = clamp(c.zoomMax, MIN_FOV, MAX_ZOOM_LIMIT);
		c.fov = clamp(number(values.get("fov"), c.fov), MIN_FOV, c.zoomMax);
		c.yaw = number(values.get("yaw"), c.yaw);
		c.pitch = clamp(number(values.get("pitch"), c.pitch), -90, 90);
		c.tilt = clamp(number(values.get("tilt"), c.tilt), 1, 90);
		c.controls = flag(values.get("controls"), c.controls);
		c.volume = clamp(number(values.get("volume"), c.volume), 0, 100);
		c.stageColor = colour(values.get("StageColor"), c.stageColor);
		c.bufferStart = seconds(values.get("bufferingTime"), c.bufferStart);
		c.bufferPlay = seconds(values.get("bufferingTimeL"), c.bufferPlay);
		c.viewMode = Std.int(clamp(number(values.get("ViewMode"), c.viewMode), 0, 1));
		c.panningMode = Std.int(clamp(number(values.get("PanningMode"), c.panningMode), 0, 1));
		c.balance = clamp(number(values.get("balance"), c.balance), 0, 100);
		return c;
	}

	/** The first value of each element name, anywhere in the document. **/
	static function collect(node:Xml, into:Map<String, String>) {
		for (child in node.elements()) {
			var name = child.nodeName;
			if (!into.exists(name)) {
				var text = new StringBuf();
				for (part in child) {
					if (part.nodeType == Xml.PCData || part.nodeType == Xml.CData)
						text.add(part.nodeValue);
				}
				into.set(name, StringTools.trim(text.toString()));
			}
			collect(child, into);
		}
	}

	/**
		The movie is always taken from beside the viewer: only the last path
		part of the name counts, so the file cannot send the player elsewhere.
	**/
	public static function movieName(text:String):String {
		if (text == null)
			return "";
		text = StringTools.trim(text);
		var cut = Std.int(Math.max(text.lastIndexOf("/"), text.lastIndexOf("\\")));
		text = text.substr(cut + 1);
		return (text == "." || text == "..") ? "" : text;
	}

	/**
		The folder of a URL, with its trailing slash. The viewer takes
		config.xml and the movie from its own folder, not the page's: the page
		may live elsewhere.
	**/
	public static function folderOf(url:String):String {
		if (url == null)
			return "";
		var end = url.length;
		for (mark in ["?", "#"]) {
			var i = url.indexOf(mark);
			if (i >= 0 && i < end)
				end = i;
		}
		url = url.substr(0, end);
		var slash = Std.int(Math.max(url.lastIndexOf("/"), url.lastIndexOf("\\")));
		return slash >= 0 ? url.substr(0, slash + 1) : "";
	}

	public static function number(text:String, fallback:Float):Float {
		if (text == null || text == "")
			return fallback;
		var v = Std.parseFloat(text);
		return (Math.isNaN(v) || !Math.isFinite(v)) ? fallback : v;
	}

	static function flag(text:String, fallback:Bool):Bool {
		if (text == null || text == "")
			return fallback;
		var t = text.toLowerCase();
		if (t == "true" || t == "1" || t == "yes")
			return true;
		if (t == "false" || t == "0" || t == "no")
			return false;
		return fallback;
	}

	/** "0xRRGGBB" (also "#RRGGBB" or bare hex digits). **/
	public static function colour(text:String, fallback:Int):Int {
		if (text == null)
			return fallback;
		var t = text.toLowerCase();
		if (StringTools.startsWith(t, "0x"))
			t = t.substr(2);
		else if (StringTools.startsWith(t, "#"))
			t = t.substr(1);
		if (t.length == 0 || t.length > 6)
			return fallback;
		var v = 0;
		for (i in 0...t.length) {
			var d = "0123456789abcdef".indexOf(t.charAt(i));
			if (d < 0)
				return fallback;
			v = v * 16 + d;
		}
		return v;
	}

	/** Milliseconds in the file, seconds here; never below a tenth of a second. **/
	static function seconds(text:String, fallback:Float):Float {
		var ms = number(text, fallback * 1000);
		return Math.max(ms, 100) / 1000;
	}

	public static inline function clamp(v:Float, lo:Float, hi:Float):Float {
		return v < lo ? lo : (v > hi ? hi : v);
	}
}
