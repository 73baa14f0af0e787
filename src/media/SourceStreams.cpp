/*
 * Runs GStreamer's discoverer on a movie and reduces its result to a SourceStreams. The first
 * video and first sound stream are classified through StreamCaps, and the duration is kept in
 * nanoseconds. A failure at any step (URI, discoverer, reading) becomes a plain reason.
 */
#include "SourceStreams.h"

#include "GstHandles.h"
#include "StreamCaps.h"

#include <gst/pbutils/pbutils.h>

namespace veltrona::media {

namespace {

// How long the discoverer may take to read a movie's headers.
constexpr GstClockTime DiscoverTimeout = 15 * GST_SECOND;

// Takes the first stream of each kind from a list of discoverer stream infos.
template <typename Take> void FirstOf(GList* list, Take take) {
    // A null list means no stream of that kind, which leaves the SourceStreams field at None.
    if (!list)
        return;
    // Only the first element is read, but the whole list, including any further streams, is freed
    // below.
    GstCaps* caps = gst_discoverer_stream_info_get_caps(GST_DISCOVERER_STREAM_INFO(list->data));
    if (caps) {
        // take reads the caps while the reference is still held; the caps are dropped right after.
        take(caps);
        gst_caps_unref(caps);
    }
    gst_discoverer_stream_info_list_free(list);
}

} // namespace

Outcome<SourceStreams> ReadSourceStreams(const std::filesystem::path& movie) {
    if (Done started = EnsureGstreamer(); !started)
        return std::move(started).takeFailure();
    GError* error = nullptr;
    const GCharPtr uri(gst_filename_to_uri(movie.c_str(), &error));
    // A name that cannot become a URI fails here, with GLib's message when one was given.
    if (!uri) {
        const GErrorPtr owned(error);
        return Failure::Error(std::string("the file name cannot be read") +
                              (owned ? std::string(": ") + owned->message : std::string()));
    }
    const GstPtr<GstDiscoverer> discoverer(gst_discoverer_new(DiscoverTimeout, &error));
    if (!discoverer) {
        const GErrorPtr owned(error);
        return Failure::Error(std::string("GStreamer cannot read movies") +
                              (owned ? std::string(": ") + owned->message : std::string()));
    }
    const GstPtr<GstDiscovererInfo> info(
        gst_discoverer_discover_uri(discoverer.get(), uri.get(), &error));
    // The discover error is owned from here on, so it is freed on every return below, success
    // included.
    const GErrorPtr discoverError(error);
    switch (info ? gst_discoverer_info_get_result(info.get()) : GST_DISCOVERER_ERROR) {
    case GST_DISCOVERER_OK:
        break;
    case GST_DISCOVERER_TIMEOUT:
        // The "15 seconds" in these words matches DiscoverTimeout.
        return Failure::Error(
            "its streams could not be read within 15 seconds; the movie may be damaged");
    case GST_DISCOVERER_MISSING_PLUGINS:
        return Failure::Error("GStreamer lacks a part needed to read this movie");
    // Any other result, including a null info, gives the general reason plus GStreamer's message
    // when it is non-empty.
    default: {
        std::string reason = "the movie cannot be read; it may be damaged";
        if (discoverError && discoverError->message && *discoverError->message)
            reason += std::string(": ") + discoverError->message;
        return Failure::Error(reason);
    }
    }

    SourceStreams s;
    FirstOf(gst_discoverer_info_get_video_streams(info.get()),
            [&s](GstCaps* caps) { TakeVideoCaps(s, caps); });
    FirstOf(gst_discoverer_info_get_audio_streams(info.get()),
            [&s](GstCaps* caps) { TakeAudioCaps(s, caps); });
    const GstClockTime duration = gst_discoverer_info_get_duration(info.get());
    // An invalid duration becomes 0, meaning unknown.
    s.durationNs = GST_CLOCK_TIME_IS_VALID(duration) ? duration : 0;
    return s;
}

} // namespace veltrona::media
