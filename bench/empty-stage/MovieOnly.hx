/**
	The second yardstick of the viewer's frame-rate bench: the bench movie
	played flat on the stage by a plain Video, so the figure shows what
	decoding and showing the movie alone costs the player, without the
	viewer's projection.
**/
class MovieOnly {
	static function main() {
		flash.Lib.current.addChild(BenchMovie.play(function() {}));
	}
}
