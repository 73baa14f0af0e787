package orbview;

import flash.display.Graphics;
import flash.display.Shape;
import flash.display.Sprite;
import flash.events.MouseEvent;

/**
	The control panel along the bottom of the view: play/pause, zoom out,
	zoom in, mute, a volume bar and full screen. Drawn with vector shapes, so
	the viewer carries no image files. Each button calls back into the viewer;
	the panel itself keeps only what it shows.
**/
class Panel extends Sprite {
	public static inline var HEIGHT = 30;
	static inline var BUTTON = 26;
	static inline var BAR_W = 60;
	static inline var INK = 0xE8E8E8;
	static inline var BACK = 0x1A1A1A;

	public var onPlayPause:Void->Void;
	public var onZoom:Int->Void;
	public var onMute:Void->Void;
	public var onVolume:Float->Void;
	public var onFullScreen:Void->Void;

	var playIcon = new Shape();
	var muteIcon = new Shape();
	var bar = new Sprite();
	var level = new Shape();
	var paused = false;
	var muted = false;
	var volume = 0.5;
	var barDrag = false;

	public function new() {
		super();
		var x = 4.0;
		x = addButton(x, playIcon, function() onPlayPause());
		var zoomOut = new Shape();
		drawZoom(zoomOut.graphics, false);
		x = addButton(x, zoomOut, function() onZoom(1));
		var zoomIn = new Shape();
		drawZoom(zoomIn.graphics, true);
		x = addButton(x, zoomIn, function() onZoom(-1));
		x = addButton(x, muteIcon, function() onMute());

		bar.x = x + 2;
		bar.y = (HEIGHT - 12) / 2;
		bar.buttonMode = true;
		var hit = bar.graphics;
		hit.beginFill(0x000000, 0.01);
		hit.drawRect(0, 0, BAR_W, 12);
		hit.endFill();
		hit.lineStyle(1, INK, 0.6);
		hit.drawRect(0, 2, BAR_W, 8);
		bar.addChild(level);
		bar.addEventListener(MouseEvent.MOUSE_DOWN, function(e:MouseEvent) {
			barDrag = true;
			pickVolume(bar.mouseX);
			e.stopPropagation();
		});
		addChild(bar);
		x += BAR_W + 6;

		var full = new Shape();
		drawFullScreen(full.graphics);
		x = addButton(x, full, function() onFullScreen());

		var g = graphics;
		g.beginFill(BACK, 0.78);
		g.drawRoundRect(0, 0, x + 2, HEIGHT, 10, 10);
		g.endFill();
		show(false, false, volume);
	}

	/** Called by the viewer for every mouse move and release on the stage. **/
	public function pointer(up:Bool) {
		if (barDrag)
			pickVolume(bar.mouseX);
		if (up)
			barDrag = false;
	}

	public function show(isPaused:Bool, isMuted:Bool, vol:Float) {
		paused = isPaused;
		muted = isMuted;
		volume = vol;
		var g = playIcon.graphics;
		g.clear();
		g.beginFill(INK);
		if (paused) {
			g.moveTo(-5, -7);
			g.lineTo(7, 0);
			g.lineTo(-5, 7);
		} else {
			g.drawRect(-6, -7, 4, 14);
			g.drawRect(2, -7, 4, 14);
		}
		g.endFill();

		g = muteIcon.graphics;
		g.clear();
		g.beginFill(INK);
		g.moveTo(-8, -3);
		g.lineTo(-4, -3);
		g.lineTo(1, -8);
		g.lineTo(1, 8);
		g.lineTo(-4, 3);
		g.lineTo(-8, 3);
		g.endFill();
		g.lineStyle(2, INK);
		if (muted) {
			g.moveTo(4, -4);
			g.lineTo(10, 4);
			g.moveTo(10, -4);
			g.lineTo(4, 4);
		} else {
			g.moveTo(4, -3);
			g.curveTo(7, 0, 4, 3);
			g.moveTo(7, -6);
			g.curveTo(12, 0, 7, 6);
		}

		g = level.graphics;
		g.clear();
		g.beginFill(INK, muted ? 0.35 : 0.9);
		g.drawRect(1, 3, (BAR_W - 2) * volume, 6);
		g.endFill();
	}

	function pickVolume(x:Float) {
		onVolume(Config.clamp(x / BAR_W, 0, 1));
	}

	function addButton(x:Float, icon:Shape, action:Void->Void):Float {
		var b = new Sprite();
		b.buttonMode = true;
		b.mouseChildren = false;
		var g = b.graphics;
		g.beginFill(0x000000, 0.01);
		g.drawRect(0, 0, BUTTON, BUTTON);
		g.endFill();
		icon.x = BUTTON / 2;
		icon.y = BUTTON / 2;
		b.addChild(icon);
		b.x = x;
		b.y = (HEIGHT - BUTTON) / 2;
		b.addEventListener(MouseEvent.MOUSE_DOWN, function(e:MouseEvent) e.stopPropagation());
		b.addEventListener(MouseEvent.CLICK, function(e:MouseEvent) {
			e.stopPropagation();
			action();
		});
		b.addEventListener(MouseEvent.ROLL_OVER, function(_) icon.alpha = 0.6);
		b.addEventListener(MouseEvent.ROLL_OUT, function(_) icon.alpha = 1);
		addChild(b);
		return x + BUTTON + 2;
	}

	static function drawZoom(g:Graphics, plus:Bool) {
		g.lineStyle(2, INK);
		g.drawCircle(-2, -2, 6);
		g.moveTo(2.5, 2.5);
		g.lineTo(8, 8);
		g.moveTo(-5, -2);
		g.lineTo(1, -2);
		if (plus) {
			g.moveTo(-2, -5);
			g.lineTo(-2, 1);
		}
	}

	static function drawFullScreen(g:Graphics) {
		g.lineStyle(2, INK);
		for (sx in [-1, 1])
			for (sy in [-1, 1]) {
				g.moveTo(sx * 8, sy * 3);
				g.lineTo(sx * 8, sy * 8);
				g.lineTo(sx * 3, sy * 8);
			}
	}
}
