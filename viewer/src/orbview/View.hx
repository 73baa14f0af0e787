package orbview;

/**
	Where the viewer looks: yaw (degrees, growing to the right, 0 at the centre
	column of the movie), pitch (degrees, growing upward) and fov (the vertical
	field of view in degrees), and the limits that keep the view on the movie.

	"Classic" view mode keeps the whole view inside what the movie covers and
	inside the vertical limit `tilt`: the top edge of the view never rises above
	min(tilt, top of the movie), the bottom edge never drops below the mirror
	value. The top and bottom edges of a perspective view reach their extreme
	elevation on the centre column, so pitch +- fov/2 is the exact bound at any
	window shape. "Black Areas" lets the view reach both poles and paints what
	the movie does not cover in the stage colour.
**/
class View {
	public var yaw(default, null) = 0.0;
	public var pitch(default, null) = 0.0;
	public var fov(default, null) = 120.0;

	/** Half the vertical angle the movie covers: 90 for 2:1, less for wider movies. **/
	public var coverage(default, null) = 90.0;

	public var blackAreas(default, null):Bool;

	var tilt:Float;
	var zoomMax:Float;

	public function new(config:Config) {
		blackAreas = config.viewMode == 1;
		tilt = config.tilt;
		zoomMax = config.zoomMax;
		set(config.yaw, config.pitch, config.fov);
	}

	/** Half the vertical angle an equirectangular frame of this size covers. **/
	public static function coverageOf(width:Float, height:Float):Float {
		if (!(width > 0) || !(height > 0))
			return 90;
		return Math.min(180, 360 * height / width) / 2;
	}

	public function setCoverage(halfAngle:Float) {
		coverage = Config.clamp(halfAngle, 1, 90);
		set(yaw, pitch, fov);
	}

	public function maxFov():Float {
		return blackAreas ? zoomMax : Math.min(zoomMax, top() - bottom());
	}

	public function minFov():Float {
		return Math.min(Config.MIN_FOV, maxFov());
	}

	inline function top():Float {
		return Math.min(tilt, coverage);
	}

	inline function bottom():Float {
		return -top();
	}

	/** Moves the view, holding it inside the limits; true when it changed. **/
	public function set(newYaw:Float, newPitch:Float, newFov:Float):Bool {
		var f = Config.clamp(newFov, minFov(), maxFov());
		var p = blackAreas ? Config.clamp(newPitch, -90, 90) : Config.clamp(newPitch, bottom() + f / 2, top() - f / 2);
		var y = wrap(newYaw);
		var changed = f != fov || p != pitch || y != yaw;
		fov = f;
		pitch = p;
		yaw = y;
		return changed;
	}

	public inline function turn(dYaw:Float, dPitch:Float):Bool {
		return set(yaw + dYaw, pitch + dPitch, fov);
	}

	public inline function zoom(dFov:Float):Bool {
		return set(yaw, pitch, fov + dFov);
	}

	/** Yaw held in [-180, 180). **/
	public static function wrap(angle:Float):Float {
		var a = (angle + 180) % 360;
		if (a < 0)
			a += 360;
		return a - 180;
	}

	/** Stereo pan for the sound: balance/100 * sin(yaw), right positive. **/
	public static function pan(yawDegrees:Float, balance:Float):Float {
		return Config.clamp(balance / 100, 0, 1) * Math.sin(yawDegrees * Math.PI / 180);
	}
}
