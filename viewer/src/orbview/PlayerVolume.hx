package orbview;

import flash.external.ExternalInterface;
import flash.media.SoundMixer;
import flash.media.SoundTransform;

/**
	The loudness and direction of the movie's sound.

	Flash Player applies `SoundMixer.soundTransform` to a NetStream's sound.
	The Ruffle emulator lets a NetStream's sound pass the ActionScript sound
	transforms (the stream's always, the mixer's at least until the stream is
	attached to a video), so there the level is set on the emulator's player
	element in the page instead: its `volume` is the master level of
	everything the player plays.
	The direction (balance) has no such route in Ruffle and is set on the
	mixer only. In a page of the Flash Player plug-in (long gone from every
	browser) the level therefore stays full; AIR targets, which have no page,
	set it on the mixer.
**/
class PlayerVolume {
	/**
		Sets the level of every Ruffle player of the page.
		The player cannot take a new level while it runs ActionScript, so the
		level is set just after. Its mixer turns the level v into the loudness
		(81^v - 1) / 80, for the ear; the level given here is the loudness
		wanted, so it is turned back first: half the volume is half the sound.
	**/
	static inline var SET_RUFFLE_VOLUME = "function(a){var q='ruffle-object,ruffle-embed,ruffle-player';"
		+ "setTimeout(function(){var v=Math.log(80*a+1)/Math.log(81),p=document.querySelectorAll(q);"
		+ "for(var i=0;i<p.length;i++){if('volume' in p[i])p[i].volume=v;}},0);"
		+ "}";

	/** `level` 0..1 (0 when muted), `pan` -1..1. **/
	public static function apply(level:Float, pan:Float) {
		// In a web page (the only place where the page's script is reachable) the level goes to
		// the emulator's player element; the mixer then keeps full level, so that a player
		// that also applies the mixer to the stream does not lower it twice. The call's
		// answer is not relied upon: the emulator runs the script but may fail to hand a result
		// back while ActionScript runs.
		var web = false;
		try {
			web = ExternalInterface.available;
			if (web)
				ExternalInterface.call(SET_RUFFLE_VOLUME, level);
		} catch (e:Dynamic) {}
		SoundMixer.soundTransform = new SoundTransform(web ? 1 : level, pan);
	}
}
