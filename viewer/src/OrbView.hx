import flash.Lib;
import flash.display.Shape;
import flash.display.Sprite;
import flash.display.StageAlign;
import flash.display.StageDisplayState;
import flash.display.StageQuality;
import flash.display.StageScaleMode;
import flash.events.Event;
import flash.events.IOErrorEvent;
import flash.events.SecurityErrorEvent;
import flash.net.URLLoader;
import flash.net.URLLoaderDataFormat;
import flash.net.URLRequest;
import flash.text.TextField;
import flash.text.TextFieldAutoSize;
import flash.text.TextFormat;
import orbview.Config;
import orbview.Input;
import orbview.MovieStream;
import orbview.Panel;
import orbview.PlayerVolume;
import orbview.Sphere;
import orbview.Texture;
import orbview.TriangleFills;
import orbview.View;

/**
	orbview: the 360-degree movie viewer that the publisher places beside each
	published page.

	It reads `config.xml` from its own folder, plays the movie named there from
	the same folder (MovieStream), copies each movie frame into a texture
	(Texture) and shows the perspective view of that equirectangular texture
	(Sphere), turned by mouse, wheel, keyboard and, on touch devices, by
	finger (Input). This class puts them together with the control panel and
	the messages, and draws once a frame.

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

	var config:Config;
	var view:View;
	var stream:MovieStream;
	var texture:Texture;
	var input:Input;
	var sphere = new Sphere(CELL, DEPTH, ERROR);
	var screen = new Shape();
	var panel:Panel;
	var spinner = new Shape();
	var message = new TextField();

	var base = "";
	var muted = false;
	var volume = 0.5;
	var dirty = true;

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
		texture = new Texture(MAX_TEXTURE, config);
		stream = new MovieStream(config, FRAME_RATE);
		stream.onProblem = say;
		stream.onSize = function(w, h) {
			view.setCoverage(View.coverageOf(w, h));
			texture.useMovie(w, h);
			if (texture.fit(view, Lib.current.stage.stageHeight))
				dirty = true;
		};
		input = new Input(view, config);
		input.onTurned = turned;
		input.onPointer = function(up) {
			if (panel != null)
				panel.pointer(up);
		};
		if (config.controls) {
			panel = new Panel();
			panel.onPlayPause = togglePause;
			panel.onZoom = function(sign) input.zoomBy(sign * Input.ZOOM_STEP);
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
		input.listen(stage);
		addEventListener(Event.ENTER_FRAME, onFrame);
		layout();
		sound();
		stream.play(base);
	}

	function togglePause() {
		if (stream.togglePause())
			showPanel();
	}

	/**
		Volume, mute and the sound's direction: balance/100 * sin(yaw). Set on
		the whole player, whose only sound is the movie's (see PlayerVolume).
	**/
	function sound() {
		PlayerVolume.apply(muted ? 0 : volume, View.pan(view.yaw, config.balance));
		showPanel();
	}

	// ---- drawing ----

	function onFrame(_) {
		var stage = Lib.current.stage;
		input.tick(mouseX, mouseY, stage.stageWidth, stage.stageHeight);

		// The view first, so that the movie frame is copied for what it shows.
		var viewChanged = dirty;
		if (dirty)
			redraw();
		if (texture.bitmap != null && stream.frameDue(viewChanged))
			copyFrame();
		stream.checkArrival();
		#if viewer_bench
		triangles = sphere.triangles;
		#end
		spinner.visible = stream.buffering;
		if (stream.buffering)
			spinner.rotation += 30;
	}

	function copyFrame() {
		#if viewer_bench
		var started = flash.Lib.getTimer();
		#end
		// A copy pixel for pixel looks the same at any quality; at low quality
		// the emulator draws it without antialiasing passes over the texture.
		var stage = Lib.current.stage;
		var quality = texture.unscaled ? stage.quality : null;
		if (quality != null)
			setQuality(StageQuality.LOW);
		texture.copy(stream.video);
		if (quality != null)
			setQuality(quality);
		#if viewer_bench
		drawMs += flash.Lib.getTimer() - started;
		draws++;
		#end
	}

	static function setQuality(quality:StageQuality) {
		try {
			Lib.current.stage.quality = quality;
		} catch (e:Dynamic) {}
	}

	function redraw() {
		var stage = Lib.current.stage;
		var w = stage.stageWidth, h = stage.stageHeight;
		texture.fit(view, h);
		dirty = false;
		sphere.build(view, w, h, view.coverage, texture.height, texture.pad);
		texture.place(sphere, view);
		TriangleFills.draw(screen.graphics, sphere, texture, w, h, config.smooth, config.stageColor);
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
			panel.show(stream.paused, muted, volume);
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
}
