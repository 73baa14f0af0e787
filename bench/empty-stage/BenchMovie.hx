/**
	What the movie yardsticks of the viewer's frame-rate bench share: the stage
	set up as the viewer sets it, the bench movie (bench.flv beside the SWF)
	played over and over in a Video the size of the stage, and a frame count
	the page reads as benchFrames(), like the viewer's bench build.
**/
class BenchMovie {
	static var frames = 0;

	/** Starts the movie; `eachFrame` runs on every frame of the stage. **/
	public static function play(eachFrame:Void->Void):flash.media.Video {
		var root = flash.Lib.current;
		var stage = root.stage;
		stage.scaleMode = flash.display.StageScaleMode.NO_SCALE;
		stage.align = flash.display.StageAlign.TOP_LEFT;
		var url = root.loaderInfo.url;
		var base = url.substr(0, url.lastIndexOf("/") + 1);
		var connection = new flash.net.NetConnection();
		connection.connect(null);
		var stream = new flash.net.NetStream(connection);
		stream.client = {onMetaData: function(_) {}};
		stream.addEventListener(flash.events.NetStatusEvent.NET_STATUS, function(e:flash.events.NetStatusEvent) {
			if (e.info.code == "NetStream.Play.Stop")
				stream.play(base + "bench.flv");
		});
		var video = new flash.media.Video(stage.stageWidth, stage.stageHeight);
		video.attachNetStream(stream);
		stream.play(base + "bench.flv");
		root.addEventListener(flash.events.Event.ENTER_FRAME, function(_) {
			frames++;
			eachFrame();
		});
		flash.external.ExternalInterface.addCallback("benchFrames", function() return frames);
		return video;
	}
}
