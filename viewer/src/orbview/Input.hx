package orbview;

import flash.Lib;
import flash.display.Stage;
import flash.events.Event;
import flash.events.KeyboardEvent;
import flash.events.MouseEvent;
import flash.ui.Keyboard;
#if viewer_android
import flash.events.TouchEvent;
import flash.geom.Point;
import flash.ui.Multitouch;
import flash.ui.MultitouchInputMode;
#end

/**
	Turning and zooming the view by hand: dragging (Classic panning), holding
	the button to turn toward the pointer (Half Area), the wheel, the arrow
	keys and "+"/"-", and on touch devices one finger to drag and two to pinch.

	Every change of the view is reported through `onTurned`; `onPointer`
	passes each mouse move (false) and release (true) on to the control panel.
**/
class Input {
	/** Fov steps of the wheel, the keys and the zoom buttons, degrees. **/
	public static inline var ZOOM_STEP = 5.0;

	/** Degrees per second at a fov of 90: arrow keys, and Half Area at the stage's edge. **/
	static inline var KEY_SPEED = 45.0;
	static inline var HALF_AREA_SPEED = 120.0;

	public var onTurned:Void->Void;
	public var onPointer:Bool->Void;

	var view:View;
	var panningMode:Int;
	var dragging = false;
	var dragX = 0.0;
	var dragY = 0.0;
	var dragYaw = 0.0;
	var dragPitch = 0.0;
	var keys = new Map<Int, Bool>();
	var lastTick = -1;

	#if viewer_android
	var touches = new Map<Int, Point>();
	var pinchDistance = 0.0;
	var pinchFov = 0.0;
	#end

	public function new(v:View, config:Config) {
		view = v;
		panningMode = config.panningMode;
	}

	/** Listens on the whole stage. **/
	public function listen(stage:Stage) {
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
	}

	/**
		Once a frame: turns the view for held arrow keys and, in Half Area, for
		a held button toward the pointer at (pointerX, pointerY) on a stage of
		w x h. Speeds are per second, so a slow player turns as far as a fast one.
	**/
	public function tick(pointerX:Float, pointerY:Float, w:Float, h:Float) {
		var now = Lib.getTimer();
		var seconds = lastTick < 0 ? 0 : Config.clamp((now - lastTick) / 1000, 0, 0.25);
		lastTick = now;
		var step = seconds * view.fov / 90;
		var dYaw = 0.0, dPitch = 0.0;
		if (keys.exists(Keyboard.LEFT)) dYaw -= KEY_SPEED * step;
		if (keys.exists(Keyboard.RIGHT)) dYaw += KEY_SPEED * step;
		if (keys.exists(Keyboard.UP)) dPitch += KEY_SPEED * step;
		if (keys.exists(Keyboard.DOWN)) dPitch -= KEY_SPEED * step;
		if (dragging && panningMode == 1 && w > 0 && h > 0) {
			// Half Area: turn toward the pointer's side of the centre, faster further out.
			dYaw += HALF_AREA_SPEED * step * Config.clamp((pointerX - w / 2) / (w / 2), -1, 1);
			dPitch -= HALF_AREA_SPEED * step * Config.clamp((pointerY - h / 2) / (h / 2), -1, 1);
		}
		if ((dYaw != 0 || dPitch != 0) && view.turn(dYaw, dPitch))
			onTurned();
	}

	/** Zooms by `d` degrees of fov (negative zooms in). **/
	public function zoomBy(d:Float) {
		if (d != 0 && view.zoom(d))
			onTurned();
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
		onPointer(false);
		if (!dragging || panningMode != 0)
			return;
		#if viewer_android
		if (pinchDistance > 0)
			return;
		#end
		// Classic: the picture follows the pointer.
		var perPixel = view.fov / Math.max(1, Lib.current.stage.stageHeight);
		if (view.set(dragYaw - (e.stageX - dragX) * perPixel, dragPitch + (e.stageY - dragY) * perPixel, view.fov))
			onTurned();
	}

	function onUp(_) {
		dragging = false;
		onPointer(true);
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
				onTurned();
			}
		} else {
			pinchDistance = 0;
		}
	}
	#end
}
