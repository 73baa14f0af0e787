import flash.Lib;
import flash.display.BitmapData;
import flash.display.Shape;
import flash.display.Sprite;
import flash.display.StageAlign;
import flash.display.StageDisplayState;
import flash.display.StageScaleMode;
import flash.events.AsyncErrorEvent;
import flash.events.Event;
import flash.events.IOErrorEvent;
import flash.events.KeyboardEvent;
import flash.events.MouseEvent;
import flash.events.NetStatusEvent;
import flash.events.SecurityErrorEvent;
import flash.geom.Matrix;
import flash.geom.Point;
import flash.geom.Rectangle;
import flash.media.SoundMixer;
import flash.media.SoundTransform;
import flash.media.Video;
import flash.net.NetConnection;
import flash.net.NetStream;
import flash.net.URLLoader;
import flash.net.URLLoaderDataFormat;
import flash.net.URLRequest;
import flash.text.TextField;
import flash.text.TextFieldAutoSize;
import flash.text.TextFormat;
import flash.ui.Keyboard;
import orbview.Config;
import orbview.Panel;
import orbview.Sphere;
import orbview.View;
#if viewer_android
import flash.events.TouchEvent;
import flash.ui.Multitouch;
import flash.ui.MultitouchInputMode;
#end

/**
	orbview: the 360-degree movie viewer that the publisher places beside each
	published page.

	It reads `config.xml` from its own folder, plays the movie named there from
	the same folder with NetStream, copies each movie frame into a texture and
	shows the perspective view of that equirectangular texture (see Sphere),
	turned by mouse, wheel, keyboard and, on touch devices, by finger.

	One source serves four player targets, chosen when it is compiled:
	viewer_web (Flash Player in a page), viewer_air (AIR desktop),
	viewer_android (AIR for Android: touch drag and pinch) and viewer_lite
	(Flash Lite: a coarser mesh, a smaller texture and a lower frame rate).
**/
class OrbView extends Sprite {
	// Starting grid, splits and allowed error of the mesh (see Sphere).
	#if viewer_lite
	static inline var CELL = 320.0;
	static inline var DEPTH = 4;
	static inline var ERROR = 3.0;
	static inline var MAX_TEXTURE = 2048;
	static inline var FRAME_RATE = 20.0;
	#else
	static inline var CELL = 200.0;
	static inline var DEPTH = 6;
	static inline var ERROR = 1.0;
	static inline var MAX_TEXTURE = 2048;
	static inline var FRAME_RATE = 30.0;
	#end

	/** Fov steps of the wheel, the keys and the zoom buttons, degrees. **/
	static inline var ZOOM_STEP = 5.0;

	/** Degrees per second at a fov of 90: arrow keys, and Half Area at the stage's edge. **/
	static inline var KEY_SPEED = 45.0;
	static inline var HALF_AREA_SPEED = 120.0;

	/** How long to wait for the first bytes of the movie before telling the user. **/
	static inline var NOTHING_ARRIVED_MS = 15000;

	var config:Config;
	var view:View;
	var sphere = new Sphere(CELL, DEPTH, ERROR);
	var screen = new Shape();
	var panel:Panel;
	var spinner = new Shape();
	var message = new TextField();

	var base = "";
	var movieUrl = "";
	var stream:NetStream;
	var video:Video;
	var texture:BitmapData;
	var movieW = 0;
	var movieH = 0;
	var texW = 0;
	var texH = 0;
	var pad = 0;
	var drawMatrix = new Matrix();
	var drawClips:Array<Rectangle> = [];
	var duration = 0.0;
	var lastTime = -1.0;
	var stillFrames = 0;

	var paused = false;
	var muted = false;
	var volume = 0.5;
	var buffering = true;
	var dirty = true;

	var dragging = false;
	var dragX = 0.0;
	var dragY = 0.0;
	var dragYaw = 0.0;
	var dragPitch = 0.0;
	var keys = new Map<Int, Bool>();
	var lastTick = -1;
	var playStarted = -1;

	#if viewer_android
	var touches = new Map<Int, Point>();
	var pinchDistance = 0.0;
	var pinchFov = 0.0;
	#end

	#if viewer_bench
	public static var frames = 0;
	public static var triangles = 0;
	public static var draws = 0;
	public static var drawMs = 0;
	#end

	static function main() {
		var root = Lib.current;
		root.addChild(new OrbView());
	}

	public function new() {
		super();
		var stage = Lib.current.stage;
		stage.scaleMode = StageScaleMode.NO_SCALE;
		stage.align = StageAlign.TOP_LEFT;
		stage.frameRate = FRAME_RATE;

		addChild(screen);
		spinner.visible = false;
		addChild(spinner);
		message.autoSize = TextFieldAutoSize.LEFT;
		message.selectable = false;
		message.mouseEnabled = false;
		message.defaultTextFormat = new TextFormat("_sans", 13, 0xFFFFFF);
		addChild(message);

		base = Config.folderOf(Lib.current.loaderInfo.url);
		var loader = new URLLoader();
		loader.dataFormat = URLLoaderDataFormat.TEXT;
		loader.addEventListener(Event.COMPLETE, function(_) start(Config.parse(Std.string(loader.data))));
		loader.addEventListener(IOErrorEvent.IO_ERROR, function(_) fail("config.xml could not be read"));
		loader.addEventListener(SecurityErrorEvent.SECURITY_ERROR, function(_) fail("config.xml could not be read"));
		try {
			loader.load(new URLRequest(base + "config.xml"));
		} catch (e:Dynamic) {
			fail("config.xml could not be read");
		}
		#if viewer_bench
		addEventListener(Event.ENTER_FRAME, function(_) frames++);
		flash.external.ExternalInterface.addCallback("benchFrames", function() return frames);
		flash.external.ExternalInterface.addCallback("benchTriangles", function() return triangles);
		flash.external.ExternalInterface.addCallback("benchDraws", function() return [draws, drawMs]);
		#end
	}

	function fail(text:String) {
		start(new Config());
		say(text);
	}

	function say(text:String) {
		message.text = text;
		layout();
	}

	function start(c:Config) {
		if (config != null)
			return;
		config = c;
		view = new View(config);
		volume = config.volume / 100;
		if (config.controls) {
			panel = new Panel();
			panel.onPlayPause = togglePause;
			panel.onZoom = function(sign) zoomBy(sign * ZOOM_STEP);
			panel.onMute = function() {
				muted = !muted;
				sound();
			};
			panel.onVolume = function(v) {
				volume = v;
				muted = false;
				sound();
			};
			panel.onFullScreen = toggleFullScreen;
			addChild(panel);
		}

		var stage = Lib.current.stage;
		stage.addEventListener(Event.RESIZE, function(_) layout());
		stage.addEventListener(Event.FULLSCREEN, function(_) layout());
		stage.addEventListener(MouseEvent.MOUSE_DOWN, onDown);
		stage.addEventListener(MouseEvent.MOUSE_MOVE, onMove);
		stage.addEventListener(MouseEvent.MOUSE_UP, onUp);
		stage.addEventListener(Event.MOUSE_LEAVE, function(_) onUp(null));
		stage.addEventListener(MouseEvent.MOUSE_WHEEL, function(e:MouseEvent) zoomBy(e.delta > 0 ? -ZOOM_STEP : (e.delta < 0 ? ZOOM_STEP : 0)));
		stage.addEventListener(KeyboardEvent.KEY_DOWN, function(e:KeyboardEvent) onKey(e.keyCode, true));
		stage.addEventListener(KeyboardEvent.KEY_UP, function(e:KeyboardEvent) onKey(e.keyCode, false));
		#if viewer_android
		try {
			if (Multitouch.supportsTouchEvents) {
				Multitouch.inputMode = MultitouchInputMode.TOUCH_POINT;
				stage.addEventListener(TouchEvent.TOUCH_BEGIN, onTouch);
				stage.addEventListener(TouchEvent.TOUCH_MOVE, onTouch);
				stage.addEventListener(TouchEvent.TOUCH_END, onTouch);
			}
		} catch (e:Dynamic) {}
		#end
		addEventListener(Event.ENTER_FRAME, onFrame);
		layout();
		play();
	}

	// ---- the movie ----

	function play() {
		if (config.movie == "") {
			buffering = false;
			say("No movie is named in config.xml");
			return;
		}
		movieUrl = base + StringTools.urlEncode(config.movie);
		var connection = new NetConnection();
		connection.connect(null);
		stream = new NetStream(connection);
		stream.client = {
			onMetaData: onMetaData,
			onCuePoint: function(_) {},
			onXMPData: function(_) {},
			onPlayStatus: function(_) {},
			onTextData: function(_) {},
			onImageData: function(_) {}
		};
		stream.addEventListener(NetStatusEvent.NET_STATUS, onStatus);
		stream.addEventListener(AsyncErrorEvent.ASYNC_ERROR, function(_) {});
		stream.addEventListener(IOErrorEvent.IO_ERROR, function(_) say("The movie could not be read: " + config.movie));
		stream.bufferTime = config.bufferStart;
		sound();
		stream.play(movieUrl);
		playStarted = Lib.getTimer();
	}

	/**
		Not every player reports a missing movie: when nothing of it has
		arrived after a while, say so instead of buffering for ever.
	**/
	function checkArrival() {
		if (stream == null || movieW > 0 || playStarted < 0 || Lib.getTimer() - playStarted < NOTHING_ARRIVED_MS)
			return;
		playStarted = -1;
		if (stream.bytesLoaded == 0) {
			buffering = false;
			say("The movie could not be loaded: " + config.movie);
		}
	}

	function onMetaData(info:Dynamic) {
		if (info == null)
			return;
		var d = Config.number(Std.string(info.duration), 0);
		if (d > 0)
			duration = d;
		var w = Std.int(Config.number(Std.string(info.width), 0));
		var h = Std.int(Config.number(Std.string(info.height), 0));
		if (w > 0 && h > 0)
			useSize(w, h);
	}

	/** Sizes the texture for a movie frame of w x h pixels. **/
	function useSize(w:Int, h:Int) {
		if (w == movieW && h == movieH)
			return;
		movieW = w;
		movieH = h;
		if (video != null)
			video.attachNetStream(null);
		video = new Video(w, h);
		video.smoothing = config.smooth;
		// Without the smooth filter the viewer favours speed: no deblocking.
		video.deblocking = config.smooth ? 0 : 1;
		video.attachNetStream(stream);
		view.setCoverage(View.coverageOf(w, h));
		texW = 0;
		fitTexture();
	}

	/**
		Sizes the texture to what the view can show: as many texture pixels per
		degree as the screen has at the centre of the view, in steps of 128
		pixels, never more than the movie has. A wide view of a large movie thus
		copies far fewer pixels per frame. Zooming in past the texture's detail
		makes a larger one; zooming out keeps it until half of it would do.
	**/
	function fitTexture() {
		if (movieW <= 0)
			return;
		var stageH = Math.max(1, Lib.current.stage.stageHeight);
		var perDegree = stageH / 2 / Math.tan(view.fov * Math.PI / 360) * Math.PI / 180;
		var most = Std.int(Math.min(movieW, MAX_TEXTURE));
		var wanted = Std.int(Math.min(most, Math.max(256, Math.ceil(360 * perDegree / 128) * 128)));
		if (texture != null && wanted <= texW && wanted * 2 > texW)
			return;
		texW = wanted;
		texH = Std.int(Math.max(1, Math.round(movieH * texW / movieW)));
		if (texture != null)
			texture.dispose();
		// Only Black Areas can look past the movie; there the texture carries
		// rows of stage colour above and below it.
		pad = view.blackAreas ? Sphere.PAD : 0;
		texture = new BitmapData(texW, texH + 2 * pad, false, config.stageColor);
		drawMatrix.identity();
		drawMatrix.scale(texW / movieW, texH / movieH);
		drawMatrix.translate(0, pad);
		lastTime = -1;
		dirty = true;
	}

	function onStatus(e:NetStatusEvent) {
		var code:String = e.info != null ? e.info.code : "";
		switch (code) {
			case "NetStream.Play.Start":
				buffering = true;
			case "NetStream.Buffer.Full":
				buffering = false;
				stream.bufferTime = config.bufferPlay;
			case "NetStream.Buffer.Empty":
				buffering = !paused;
			case "NetStream.Play.Stop":
				restart();
			case "NetStream.Play.StreamNotFound", "NetStream.Play.Failed", "NetStream.Play.FileStructureInvalid", "NetStream.Play.NoSupportedTrackFound":
				buffering = false;
				say("The movie could not be played: " + config.movie);
			default:
		}
	}

	/** Loops the movie: seeking to 0 does not restart every player, playing again does. **/
	function restart() {
		if (stream == null)
			return;
		stillFrames = 0;
		stream.play(movieUrl);
		if (paused)
			stream.pause();
	}

	function togglePause() {
		if (stream == null)
			return;
		paused = !paused;
		if (paused)
			stream.pause();
		else
			stream.resume();
		if (paused)
			buffering = false;
		showPanel();
	}

	/**
		Volume, mute and the sound's direction: balance/100 * sin(yaw). Set on
		the whole player, whose only sound is the movie's: some players (Ruffle)
		do not apply a stream's own sound transform.
	**/
	function sound() {
		SoundMixer.soundTransform = new SoundTransform(muted ? 0 : volume, View.pan(view.yaw, config.balance));
		showPanel();
	}

	// ---- drawing ----

	function onFrame(_) {
		var w = Lib.current.stage.stageWidth, h = Lib.current.stage.stageHeight;
		// Turning speeds are per second, so a slow player turns as far as a fast one.
		var now = Lib.getTimer();
		var seconds = lastTick < 0 ? 0 : Config.clamp((now - lastTick) / 1000, 0, 0.25);
		lastTick = now;
		var step = seconds * view.fov / 90;
		var dYaw = 0.0, dPitch = 0.0;
		if (keys.exists(Keyboard.LEFT)) dYaw -= KEY_SPEED * step;
		if (keys.exists(Keyboard.RIGHT)) dYaw += KEY_SPEED * step;
		if (keys.exists(Keyboard.UP)) dPitch += KEY_SPEED * step;
		if (keys.exists(Keyboard.DOWN)) dPitch -= KEY_SPEED * step;
		if (dragging && config.panningMode == 1 && w > 0 && h > 0) {
			// Half Area: turn toward the pointer's side of the centre, faster further out.
			dYaw += HALF_AREA_SPEED * step * Config.clamp((mouseX - w / 2) / (w / 2), -1, 1);
			dPitch -= HALF_AREA_SPEED * step * Config.clamp((mouseY - h / 2) / (h / 2), -1, 1);
		}
		if ((dYaw != 0 || dPitch != 0) && view.turn(dYaw, dPitch))
			turned();

		// The view first, so that the movie frame is copied for what it shows.
		var viewChanged = dirty;
		if (dirty)
			redraw();
		if (video != null && stream != null && texture != null) {
			var t = stream.time;
			if (viewChanged || (!paused && t != lastTime)) {
				lastTime = t;
				stillFrames = 0;
				copyFrame();
			} else if (!paused && duration > 0 && t >= duration - 0.5 && ++stillFrames > FRAME_RATE) {
				// The end passed without a stop event: loop all the same.
				restart();
			}
		}
		checkArrival();
		#if viewer_bench
		triangles = sphere.triangles;
		#end
		spinner.visible = buffering;
		if (buffering)
			spinner.rotation += 30;
	}

	/**
		Copies the movie's current frame into the texture, only where the view
		shows it: a wide window on a large movie shows a third of it or less,
		and the copy is most of the viewer's work per frame. Stays on the
		player's renderer: reading the texture's pixels here (copyPixels,
		getPixel) would fetch it back every frame.
	**/
	function copyFrame() {
		#if viewer_bench
		var started = flash.Lib.getTimer();
		#end
		for (clip in drawClips)
			texture.draw(video, drawMatrix, null, null, clip, config.smooth);
		#if viewer_bench
		drawMs += flash.Lib.getTimer() - started;
		draws++;
		#end
	}

	/** The parts of the texture the view shows, with a margin; two across the seam. **/
	function visibleClips() {
		drawClips = [];
		if (texture == null)
			return;
		var margin = 4 + texW / 180; // four pixels and two degrees
		var top = pad + (0.5 - sphere.highest / (2 * view.coverage)) * texH - margin;
		var bottom = pad + (0.5 - sphere.lowest / (2 * view.coverage)) * texH + margin;
		top = Config.clamp(top, pad, pad + texH);
		bottom = Config.clamp(bottom, pad, pad + texH);
		if (bottom <= top)
			return;
		var west = (view.yaw / 360 + sphere.westmost + 0.5) * texW - margin;
		var east = (view.yaw / 360 + sphere.eastmost + 0.5) * texW + margin;
		if (sphere.eastmost - sphere.westmost > 0.9 || east - west >= texW) {
			drawClips.push(new Rectangle(0, top, texW, bottom - top));
			return;
		}
		var turns = Math.ffloor(west / texW);
		west -= turns * texW;
		east -= turns * texW;
		drawClips.push(new Rectangle(west, top, Math.min(east, texW) - west, bottom - top));
		if (east > texW)
			drawClips.push(new Rectangle(0, top, east - texW, bottom - top));
	}

	function redraw() {
		fitTexture();
		dirty = false;
		var stage = Lib.current.stage;
		sphere.build(screen.graphics, texture, texW, texH, pad, view.coverage, view, stage.stageWidth, stage.stageHeight, config.smooth, config.stageColor);
		visibleClips();
	}

	function turned() {
		dirty = true;
		if (config.balance > 0)
			sound();
	}

	function layout() {
		var stage = Lib.current.stage;
		var w = stage.stageWidth, h = stage.stageHeight;
		if (panel != null) {
			panel.x = Math.round((w - panel.width) / 2);
			panel.y = h - Panel.HEIGHT - 8;
		}
		var g = spinner.graphics;
		g.clear();
		g.beginFill(0x000000, 0.45);
		g.drawCircle(0, 0, 13);
		g.endFill();
		for (i in 0...8) {
			var a = i * Math.PI / 4;
			g.beginFill(0xFFFFFF, 0.25 + i * 0.09);
			g.drawCircle(Math.cos(a) * 8, Math.sin(a) * 8, 2);
			g.endFill();
		}
		spinner.x = 20;
		spinner.y = 20;
		message.x = Math.round((w - message.width) / 2);
		message.y = Math.round(h / 2 - message.height / 2);
		dirty = true;
	}

	function showPanel() {
		if (panel != null)
			panel.show(paused, muted, volume);
	}

	// ---- input ----

	function zoomBy(d:Float) {
		if (view != null && d != 0 && view.zoom(d))
			turned();
	}

	function onDown(e:MouseEvent) {
		dragging = true;
		dragX = e.stageX;
		dragY = e.stageY;
		dragYaw = view.yaw;
		dragPitch = view.pitch;
		Lib.current.stage.focus = Lib.current.stage;
	}

	function onMove(e:MouseEvent) {
		if (panel != null)
			panel.pointer(false);
		if (!dragging || config.panningMode != 0)
			return;
		#if viewer_android
		if (pinchDistance > 0)
			return;
		#end
		// Classic: the picture follows the pointer.
		var perPixel = view.fov / Math.max(1, Lib.current.stage.stageHeight);
		if (view.set(dragYaw - (e.stageX - dragX) * perPixel, dragPitch + (e.stageY - dragY) * perPixel, view.fov))
			turned();
	}

	function onUp(_) {
		dragging = false;
		if (panel != null)
			panel.pointer(true);
	}

	function onKey(code:Int, down:Bool) {
		switch (code) {
			case Keyboard.LEFT, Keyboard.RIGHT, Keyboard.UP, Keyboard.DOWN:
				if (down) keys.set(code, true) else keys.remove(code);
			case 187, 107: // "+" ("=" key) and keypad "+"
				if (down) zoomBy(-ZOOM_STEP);
			case 189, 109: // "-" and keypad "-"
				if (down) zoomBy(ZOOM_STEP);
			default:
		}
	}

	function toggleFullScreen() {
		var stage = Lib.current.stage;
		try {
			if (stage.displayState == StageDisplayState.NORMAL) {
				#if (viewer_air || viewer_android)
				stage.displayState = StageDisplayState.FULL_SCREEN_INTERACTIVE;
				#else
				stage.displayState = StageDisplayState.FULL_SCREEN;
				#end
			} else {
				stage.displayState = StageDisplayState.NORMAL;
			}
		} catch (e:Dynamic) {}
		layout();
	}

	#if viewer_android
	/** One finger drags (through the mouse events the runtime sends for it); two pinch to zoom. **/
	function onTouch(e:TouchEvent) {
		if (e.type == TouchEvent.TOUCH_END)
			touches.remove(e.touchPointID);
		else
			touches.set(e.touchPointID, new Point(e.stageX, e.stageY));
		var points = [for (p in touches) p];
		if (points.length >= 2) {
			var d = Point.distance(points[0], points[1]);
			if (pinchDistance <= 0) {
				pinchDistance = d;
				pinchFov = view.fov;
				dragging = false;
			} else if (d > 0 && view.set(view.yaw, view.pitch, pinchFov * pinchDistance / d)) {
				turned();
			}
		} else {
			pinchDistance = 0;
		}
	}
	#end
}
