#include "ConversionPipeline.h"

namespace veltrona::media {

namespace {

// Each branch gets its own bounded queue, so that one stream waiting for the other keeps the
// memory use constant whatever the movie's length.
constexpr const char* Queue = "queue max-size-buffers=0 max-size-bytes=0 max-size-time=2000000000";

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

// FLV with the movie's own H.264 video and AAC or MP3 sound, repackaged without re-encoding.
PipelineChoice FlvCopy(const Demuxer& demux, const SourceStreams& s) {
    if (s.video == VideoCodec::None)
        return {{}, "the movie has no video stream"};
    if (s.video != VideoCodec::H264)
        return {{},
                "its video is " + s.videoName +
                    ", which an FLV file cannot carry without re-encoding (H.264 is needed)"};
    const char* audioParser = AudioParser(s.audio);
    if (s.audio != AudioCodec::None && !audioParser)
        return {{},
                "its sound is " + s.audioName +
                    ", which an FLV file cannot carry without re-encoding (AAC or MP3 is "
                    "needed)"};

    std::string d = "filesrc name=source ! " + demux.element +
                    " flvmux name=mux streamable=false ! fdsink name=sink " + demux.videoPad +
                    " ! " + Queue + " ! h264parse ! video/x-h264,stream-format=avc ! mux.";
    if (audioParser)
        d += " " + demux.audioPad + " ! " + Queue + " ! " + audioParser + " ! mux.";
    return {d, {}};
}

} // namespace

const char* DemuxerElement(MovieContainer container) {
    return container == MovieContainer::Flv ? "flvdemux" : "qtdemux";
}

PipelineChoice ChoosePipeline(MovieContainer sourceContainer, const ConversionRequest& request,
                              const SourceStreams& streams) {
    const Demuxer demux = DemuxerFor(sourceContainer);
    if (request.container == MovieContainer::Flv && request.video == VideoHandling::Copy)
        return FlvCopy(demux, streams);
    return {{}, "this conversion is not available"};
}

} // namespace veltrona::media
