/**
	The yardstick of the viewer's frame-rate bench: a SWF that shows nothing and
	only counts its frames, read from the page as benchFrames() like the
	viewer's bench build.
**/
class EmptyStage {
	static var frames = 0;

	static function main() {
		flash.Lib.current.addEventListener(flash.events.Event.ENTER_FRAME, function(_) frames++);
		flash.external.ExternalInterface.addCallback("benchFrames", function() return frames);
	}
}
