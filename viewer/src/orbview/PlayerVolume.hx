package orbview;

import flash.external.ExternalInterface;
import flash.media.SoundMixer;
import flash.media.SoundTransform;

/**
	The loudness and direction of the movie's sound.

	Flash Player applies `SoundMixer.soundTransform` to a NetStream's sound.
	The Ruffle emulator plays a NetStream's sound past every ActionScript
	sound transform (the mixer's, the stream's and the video's alike), so
	there the level is set on the emulator's player element in the page
	instead: its `volume` is the master level of everything the player plays.
	The direction (balance) has no such route in Ruffle and is set on the
	mixer only.
**/
class PlayerVolume {
	/**
		Sets the level of every Ruffle player of the page; answers how many
		there were (0 under Flash Player, or when the page allows no script).
	**/
	static inline var SET_RUFFLE_VOLUME = "function(v){var n=0,p=document.querySelectorAll('ruffle-object,ruffle-embed,ruffle-player');"
		+ "for(var i=0;i<p.length;i++){if('volume' in p[i]){p[i].volume=v;n++;}}return n;}";

	/** `level` 0..1 (0 when muted), `pan` -1..1. **/
	public static function apply(level:Float, pan:Float) {
		var emulated = false;
		try {
			if (ExternalInterface.available) {
				var n:Dynamic = ExternalInterface.call(SET_RUFFLE_VOLUME, level);
				emulated = n != null && Std.parseInt(Std.string(n)) > 0;
			}
		} catch (e:Dynamic) {}
		// Under the emulator the level is already applied once; should the mixer ever reach the
		// stream's sound there too, it must not lower it a second time.
		SoundMixer.soundTransform = new SoundTransform(emulated ? 1 : level, pan);
	}
}
