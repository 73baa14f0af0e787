/**
	A yardstick of the viewer's frame-rate bench: the least a projection by a
	shader filter costs, the other way the player can warp the movie. The
	movie plays on the stage under a Pixel Bender filter that only passes each
	pixel through (no projection work at all), set anew each frame so that the
	player runs it on each new movie frame.
**/
class MovieFiltered {
	static function main() {
		var box = new flash.display.Sprite();
		var filter = new flash.filters.ShaderFilter(new flash.display.Shader(passThrough()));
		box.addChild(BenchMovie.play(function() box.filters = [filter]));
		flash.Lib.current.addChild(box);
	}

	// The program in the player's byte code: out = sampleNearest(src, outCoord).
	static function passThrough():flash.utils.ByteArray {
		var b = new flash.utils.ByteArray();
		b.endian = flash.utils.Endian.LITTLE_ENDIAN;
		b.writeByte(0xA5); // version 1
		b.writeInt(1);
		b.writeByte(0xA4); // name
		b.writeShort(4);
		b.writeUTFBytes("pass");
		param(b, 1, 0x02, 0, 0xC, "_OutCoord"); // input float2 in f0.rg
		param(b, 2, 0x04, 1, 0xF, "dst"); // output float4 in f1
		b.writeByte(0xA3); // input image 0, four channels
		b.writeByte(0);
		b.writeByte(4);
		cstring(b, "src");
		b.writeByte(0x30); // f1.rgba = sampleNearest(image 0, f0.rg)
		b.writeShort(1);
		b.writeByte(0xF0);
		b.writeShort(0);
		b.writeByte(0x1B);
		b.writeByte(0);
		b.position = 0;
		return b;
	}

	static function param(b:flash.utils.ByteArray, qualifier:Int, type:Int, reg:Int, mask:Int, name:String) {
		b.writeByte(0xA1);
		b.writeByte(qualifier);
		b.writeByte(type);
		b.writeShort(reg);
		b.writeByte(mask);
		cstring(b, name);
	}

	static function cstring(b:flash.utils.ByteArray, s:String) {
		b.writeUTFBytes(s);
		b.writeByte(0);
	}
}
