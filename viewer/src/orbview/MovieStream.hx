package orbview;

import flash.Lib;
import flash.events.AsyncErrorEvent;
import flash.events.IOErrorEvent;
import flash.events.NetStatusEvent;
import flash.media.Video;
import flash.net.NetConnection;
import flash.net.NetStream;

/**
	The movie: plays the file named in config.xml from the viewer's folder with
	NetStream, loops it, follows its buffering and pausing, and holds the Video
	its frames arrive in once the movie's size is known.

	What the viewer has to show or redo is told through two callbacks:
	`onSize` when the frame size becomes known (or changes), `onProblem` with
	a sentence for the user when the movie cannot be played.
**/
class MovieStream {
	/** How long to wait for the first bytes of the movie before telling the user. **/
	static inline var NOTHING_ARRIVED_MS = 15000;

	/**
		How long the server may take to answer for the movie at all (with its
		size or its first bytes) before the movie counts as missing: the
		emulator sends no event for a movie the server does not have, and a
		server that has it answers within a moment.
	**/
	static inline var NO_ANSWER_MS = 2500;

	/**
		How long a movie that has arrived whole may go without showing its
		size before it counts as unreadable: the emulator sends no event for a
		file it cannot read (an F4V, a damaged file), it just stays black.
	**/
	static inline var UNREADABLE_MS = 2000;

	/**
		How many seconds a playing movie that has arrived whole may stand
		still before it counts as damaged: the emulator stops a stream at a
		tag it cannot read and says nothing.
	**/
	static inline var STUCK_SECONDS = 1.5;

	/** Frame width and height of the movie, 0 until known. **/
	public var width(default, null) = 0;
	public var height(default, null) = 0;

	/** The movie's frames, once its size is known. **/
	public var video(default, null):Video;

	public var paused(default, null) = false;
	public var buffering(default, null) = true;

	public var onSize:Int->Int->Void;
	public var onProblem:String->Void;

	var config:Config;
	var stillLimit:Int;
	var stuckLimit:Int;
	var stuckFrames = 0;
	var fileSize = 0.0;
	var url = "";
	var stream:NetStream;
	var duration = 0.0;
	var lastTime = -1.0;
	var stillFrames = 0;
	var playStarted = -1;
	var told = false;
	var loopDue = false;

	/** `frameRate`: the viewer's frames per second, which bounds how long a stream may stand still at its end. **/
	public function new(c:Config, frameRate:Float) {
		config = c;
		stillLimit = Std.int(frameRate);
		stuckLimit = Std.int(frameRate * STUCK_SECONDS);
	}

	/** Starts the movie of config.xml, found in the folder `base` (a URL ending in "/"). **/
	public function play(base:String) {
		if (config.movie == "") {
			buffering = false;
			onProblem("No movie is named in config.xml");
			return;
		}
		url = base + StringTools.urlEncode(config.movie);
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
		stream.addEventListener(IOErrorEvent.IO_ERROR, function(_) stopWith("The movie could not be read: " + config.movie));
		stream.bufferTime = config.bufferStart;
		stream.play(url);
		playStarted = Lib.getTimer();
	}

	/**
		Once a frame: true when the texture should take the Video's current
		frame: while the movie plays (not paused, not waiting for its buffer),
		when its time moved on since the last copy, or when `force` says the
		texture needs it anyway. A playing movie is copied every frame: the
		emulator moves the stream's time on in steps of several frames (a 30
		frames a second movie gave 5 to 12 new times a second) while its
		picture changes every frame, so copying only when the time moved
		showed the movie in jerks. Also loops a movie whose end passed
		without a stop event.
	**/
	public function frameDue(force:Bool):Bool {
		if (video == null || stream == null)
			return false;
		if (loopDue) {
			restart();
			return false;
		}
		var t = stream.time;
		var moved = t != lastTime;
		if (moved)
			stuckFrames = 0;
		else if (!paused && arrivedWhole() && (duration <= 0 || t < duration - 0.5) && ++stuckFrames > stuckLimit) {
			stopWith("The movie cannot be played: " + config.movie + " is damaged");
			return false;
		}
		if (moved || force) {
			lastTime = t;
			stillFrames = 0;
		} else if (!paused && duration > 0 && t >= duration - 0.5 && ++stillFrames > stillLimit) {
			// The end passed without a stop event: loop all the same.
			restart();
			return false;
		}
		return force || (!paused && (moved || !buffering));
	}

	/** Pauses or resumes; false when there is no movie to pause. **/
	public function togglePause():Bool {
		if (stream == null)
			return false;
		paused = !paused;
		if (paused)
			stream.pause();
		else
			stream.resume();
		if (paused)
			buffering = false;
		return true;
	}

	/**
		Not every player reports a missing movie: when nothing of it has
		arrived after a while, say so instead of buffering for ever.
	**/
	public function checkArrival() {
		if (stream == null || playStarted < 0)
			return;
		// A movie shorter than its own header says was cut off on its way to the
		// server: tell it as soon as all of it is here rather than play a part.
		if (fileSize > 0 && arrivedWhole() && stream.bytesLoaded < fileSize) {
			stopWith(cutOff());
			return;
		}
		if (width > 0)
			return;
		var waited = Lib.getTimer() - playStarted;
		if (stream.bytesTotal == 0 && stream.bytesLoaded == 0 && waited >= NO_ANSWER_MS) {
			stopWith("The movie could not be loaded: " + config.movie);
			return;
		}
		var arrived = arrivedWhole();
		if (waited < NOTHING_ARRIVED_MS && !(arrived && waited >= UNREADABLE_MS))
			return;
		if (stream.bytesLoaded == 0)
			stopWith("The movie could not be loaded: " + config.movie);
		else
			stopWith("The movie cannot be played: " + config.movie + " is not a movie this player can read");
	}

	/** True when every byte of the movie is here. **/
	function arrivedWhole():Bool {
		return stream.bytesLoaded > 0 && stream.bytesLoaded >= stream.bytesTotal;
	}

	function cutOff():String {
		return "The movie is incomplete: " + config.movie + " was cut off; upload it again";
	}

	function onMetaData(info:Dynamic) {
		if (info == null)
			return;
		var size = Config.number(Std.string(info.filesize), 0);
		if (size > 0)
			fileSize = size;
		var d = Config.number(Std.string(info.duration), 0);
		if (d > 0)
			duration = d;
		var w = Std.int(Config.number(Std.string(info.width), 0));
		var h = Std.int(Config.number(Std.string(info.height), 0));
		if (w > 0 && h > 0)
			useSize(w, h);
	}

	/** A Video of the movie's frame size, attached to the stream. **/
	function useSize(w:Int, h:Int) {
		if (w == width && h == height)
			return;
		width = w;
		height = h;
		if (video != null)
			video.attachNetStream(null);
		video = new Video(w, h);
		video.smoothing = config.smooth;
		// Without the smooth filter the viewer favours speed: no deblocking.
		video.deblocking = config.smooth ? 0 : 1;
		video.attachNetStream(stream);
		onSize(w, h);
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
				// A movie that stops well before the duration its header gives has lost its end.
				if (duration > 0 && stream.time < duration * 0.9 - 0.5) {
					stopWith(cutOff());
					return;
				}
				// Looped at the next frame: the emulator ends its own handling of the
				// stream's end after this event, which would drop a seek asked for now.
				loopDue = true;
			case "NetStream.Play.StreamNotFound":
				stopWith("The movie was not found: " + config.movie);
			case "NetStream.Play.FileStructureInvalid", "NetStream.Play.NoSupportedTrackFound":
				stopWith("The movie cannot be played: " + config.movie + " is not a movie this player can read");
			case "NetStream.Play.Failed":
				stopWith("The movie could not be played: " + config.movie);
			default:
		}
	}

	/**
		Tells the user once, and stops the movie: nothing more of it is
		fetched, nothing of it loops.
	**/
	function stopWith(text:String) {
		buffering = false;
		playStarted = -1;
		loopDue = false;
		if (told)
			return;
		told = true;
		if (stream != null) {
			stream.close();
			if (video != null)
				video.attachNetStream(null);
			video = null;
		}
		onProblem(text);
	}

	/** Loops the movie. **/
	function restart() {
		if (stream == null)
			return;
		stillFrames = 0;
		stuckFrames = 0;
		loopDue = false;
		stream.seek(0);
		if (!paused)
			stream.resume();
	}
}
