/**
	The second yardstick of the viewer's frame-rate bench: the bench movie
	(bench.flv beside the SWF) played flat on the stage by a plain Video, so
	the figure shows what decoding and showing the movie alone costs the
	player, without the viewer's projection. Counts its frames like EmptyStage.
**/
class MovieOnly {
	static var frames = 0;

	static function main() {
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
		root.addChild(video);
		stream.play(base + "bench.flv");
		root.addEventListener(flash.events.Event.ENTER_FRAME, function(_) frames++);
		flash.external.ExternalInterface.addCallback("benchFrames", function() return frames);
	}
}
