#include "ConversionPipeline.h"

#include "GstHandles.h"

namespace veltrona::media {

namespace {

// Each branch gets its own queue, bounded by bytes rather than by time: the muxer waits until
// every stream has given it a packet, so a stream whose first packet comes seconds after the
// other's (sound that starts late, one still picture every few seconds) must find the other's
// packets of those seconds queued, not a full queue that stops the demuxer for good. 64 MiB
// hold minutes of a movie's packets and keep the memory use bounded whatever its length.
constexpr const char* Queue = "queue max-size-buffers=0 max-size-time=0 max-size-bytes=67108864";

struct Demuxer {
    std::string element;
    std::string videoPad;
    std::string audioPad;
};

Demuxer DemuxerFor(MovieContainer container) {
    const std::string element = std::string(DemuxerElement(container)) + " name=demux";
    if (container == MovieContainer::Flv)
        return {element, "demux.video", "demux.audio"};
    return {element, "demux.video_0", "demux.audio_0"};
}

const char* AudioParser(AudioCodec codec) {
    switch (codec) {
    case AudioCodec::Aac:
        return "aacparse";
    case AudioCodec::Mp3:
        return "mpegaudioparse";
    default:
        return nullptr;
    }
}

bool Have(const char* element) {
    GstElementFactory* factory = gst_element_factory_find(element);
    if (factory)
        gst_object_unref(factory);
    return factory != nullptr;
}

// The H.264 encoder: x264 at a constant quality close to the source's look (quantizer 20, the
// quality-based mode), else OpenH264 in its quality mode. Empty when neither is installed.
std::string H264Encoder() {
    // High profile, 8-bit 4:2:0: what every browser and phone decodes.
    if (Have("x264enc"))
        return "x264enc pass=qual quantizer=20 speed-preset=veryfast key-int-max=60 ! "
               "video/x-h264,profile=high";
    if (Have("openh264enc"))
        return "openh264enc rate-control=quality";
    return {};
}

// The muxer of the target container. The MP4 gets its index in front of the pictures
// (faststart: the muxer holds the media data in a scratch file of its own until the index is
// written), so that a browser starts playing after the first bytes even from a server that
// answers no byte ranges.
std::string Muxer(MovieContainer container) {
    return container == MovieContainer::Flv ? "flvmux name=mux streamable=false"
                                            : "mp4mux name=mux faststart=true";
}

// The decoded picture cut and scaled as asked, then converted, on every core: a 5.7K or 8K
// frame is too much work for one.
std::string PictureSteps(const PictureChange& p) {
    std::string steps;
    if (p.cropRight > 0 || p.cropBottom > 0)
        steps += "videocrop right=" + std::to_string(p.cropRight) +
                 " bottom=" + std::to_string(p.cropBottom) + " ! ";
    return steps + "videoconvertscale n-threads=0 ! ";
}

std::string PictureSize(const PictureChange& p) {
    if (p.width <= 0 || p.height <= 0)
        return {};
    return ",width=" + std::to_string(p.width) + ",height=" + std::to_string(p.height) +
           ",pixel-aspect-ratio=1/1";
}

// The video branch: the movie's own H.264 carried over, or any video decoded and encoded anew.
Outcome<std::string> VideoBranch(const Demuxer& demux, const ConversionRequest& request,
                                 const SourceStreams& s, const PictureChange& picture) {
    if (s.video == VideoCodec::None)
        return Failure::Error("the movie has no video stream");
    const std::string target = request.container == MovieContainer::Flv ? "an FLV" : "an MP4";
    if (request.video == VideoHandling::Copy) {
        if (s.video != VideoCodec::H264)
            return Failure::Error("its video is " + s.videoName + ", which " + target +
                                  " file cannot carry without re-encoding (H.264 is needed)");
        return " " + demux.videoPad + " ! " + Queue +
               " ! h264parse ! video/x-h264,stream-format=avc ! mux.";
    }
    const std::string encoder = H264Encoder();
    if (encoder.empty())
        return Failure::Error("no H.264 encoder is installed (x264enc of "
                              "gstreamer1.0-plugins-ugly, or openh264enc)");
    return " " + demux.videoPad + " ! " + Queue + " ! decodebin ! " + PictureSteps(picture) +
           "video/x-raw,format=I420" + PictureSize(picture) + " ! " + encoder +
           " ! h264parse ! video/x-h264,stream-format=avc ! mux.";
}

// The sound branch: AAC or MP3 carried over; other sound, when the video is encoded anew
// anyway or the target is MP4, encoded as AAC. Empty without sound.
Outcome<std::string> AudioBranch(const Demuxer& demux, const ConversionRequest& request,
                                 const SourceStreams& s) {
    if (s.audio == AudioCodec::None)
        return std::string();
    if (const char* parser = AudioParser(s.audio))
        return " " + demux.audioPad + " ! " + Queue + " ! " + parser + " ! mux.";
    const bool encode =
        request.video == VideoHandling::EncodeH264 || request.container == MovieContainer::Mp4;
    if (!encode)
        return Failure::Error("its sound is " + s.audioName +
                              ", which an FLV file cannot carry without re-encoding (AAC or MP3 "
                              "is needed)");
    const char* aac = Have("avenc_aac") ? "avenc_aac" : Have("voaacenc") ? "voaacenc" : nullptr;
    if (!aac)
        return Failure::Error("no AAC encoder is installed for its sound (" + s.audioName + ")");
    return " " + demux.audioPad + " ! " + Queue + " ! decodebin ! audioconvert ! audioresample ! " +
           aac + " ! aacparse ! mux.";
}

} // namespace

const char* DemuxerElement(MovieContainer container) {
    return container == MovieContainer::Flv ? "flvdemux" : "qtdemux";
}

Outcome<std::string> ChoosePipeline(MovieContainer sourceContainer,
                                    const ConversionRequest& request, const SourceStreams& streams,
                                    const PictureChange& picture) {
    const Demuxer demux = DemuxerFor(sourceContainer);
    Outcome<std::string> video = VideoBranch(demux, request, streams, picture);
    if (!video)
        return video;
    Outcome<std::string> audio = AudioBranch(demux, request, streams);
    if (!audio)
        return audio;
    return "filesrc name=source ! " + demux.element + " " + Muxer(request.container) +
           " ! fdsink name=sink" + *video + *audio;
}

} // namespace veltrona::media
