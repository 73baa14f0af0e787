#include "SourceStreams.h"

#include "GstHandles.h"

#include <gst/pbutils/pbutils.h>

namespace veltrona::media {

namespace {

// How long the discoverer may take to read a movie's headers.
constexpr GstClockTime DiscoverTimeout = 15 * GST_SECOND;

std::string CodecName(const GstCaps* caps) {
    const GCharPtr name(gst_pb_utils_get_codec_description(caps));
    if (name)
        return name.get();
    return gst_structure_get_name(gst_caps_get_structure(caps, 0));
}

VideoCodec VideoCodecOf(const GstCaps* caps) {
    const GstStructure* s = gst_caps_get_structure(caps, 0);
    return gst_structure_has_name(s, "video/x-h264") ? VideoCodec::H264 : VideoCodec::Other;
}

AudioCodec AudioCodecOf(const GstCaps* caps) {
    const GstStructure* s = gst_caps_get_structure(caps, 0);
    if (!gst_structure_has_name(s, "audio/mpeg"))
        return AudioCodec::Other;
    int version = 0;
    int layer = 0;
    gst_structure_get_int(s, "mpegversion", &version);
    if (version == 2 || version == 4)
        return AudioCodec::Aac;
    if (version == 1 && gst_structure_get_int(s, "layer", &layer) && layer == 3)
        return AudioCodec::Mp3;
    return AudioCodec::Other;
}

// Takes the first stream of each kind from a list of discoverer stream infos.
template <typename Take> void FirstOf(GList* list, Take take) {
    if (!list)
        return;
    GstCaps* caps = gst_discoverer_stream_info_get_caps(GST_DISCOVERER_STREAM_INFO(list->data));
    if (caps) {
        take(caps);
        gst_caps_unref(caps);
    }
    gst_discoverer_stream_info_list_free(list);
}

} // namespace

SourceStreamsResult ReadSourceStreams(const std::filesystem::path& movie) {
    SourceStreamsResult result;
    if (std::string failure = EnsureGstreamer(); !failure.empty()) {
        result.failure = failure;
        return result;
    }
    GError* error = nullptr;
    const GCharPtr uri(gst_filename_to_uri(movie.c_str(), &error));
    if (!uri) {
        const GErrorPtr owned(error);
        result.failure = owned ? owned->message : "the file name cannot be read";
        return result;
    }
    const GstPtr<GstDiscoverer> discoverer(gst_discoverer_new(DiscoverTimeout, &error));
    if (!discoverer) {
        const GErrorPtr owned(error);
        result.failure = owned ? owned->message : "GStreamer cannot read movies";
        return result;
    }
    const GstPtr<GstDiscovererInfo> info(
        gst_discoverer_discover_uri(discoverer.get(), uri.get(), &error));
    const GErrorPtr discoverError(error);
    switch (info ? gst_discoverer_info_get_result(info.get()) : GST_DISCOVERER_ERROR) {
    case GST_DISCOVERER_OK:
        break;
    case GST_DISCOVERER_TIMEOUT:
        result.failure = "reading the movie took too long";
        return result;
    case GST_DISCOVERER_MISSING_PLUGINS:
        result.failure = "GStreamer lacks a part needed to read this movie";
        return result;
    default:
        result.failure = discoverError ? discoverError->message : "the movie cannot be read";
        return result;
    }

    SourceStreams& s = result.streams;
    FirstOf(gst_discoverer_info_get_video_streams(info.get()), [&s](GstCaps* caps) {
        s.video = VideoCodecOf(caps);
        s.videoName = CodecName(caps);
    });
    FirstOf(gst_discoverer_info_get_audio_streams(info.get()), [&s](GstCaps* caps) {
        s.audio = AudioCodecOf(caps);
        s.audioName = CodecName(caps);
    });
    const GstClockTime duration = gst_discoverer_info_get_duration(info.get());
    s.durationNs = GST_CLOCK_TIME_IS_VALID(duration) ? duration : 0;
    return result;
}

} // namespace veltrona::media
