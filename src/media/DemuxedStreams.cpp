#include "DemuxedStreams.h"

#include "ConversionPipeline.h"
#include "GstHandles.h"
#include "StreamCaps.h"

#include <mutex>

namespace veltrona::media {

namespace {

// How long the demuxer may take to name its streams; a header at the end of a big file needs one
// seek, so this is only reached by files the discoverer should judge.
constexpr GstClockTime NamingTimeout = 5 * GST_SECOND;

// What the demuxer's streaming thread found, read by the caller once the streams are named.
struct Found {
    std::mutex lock;
    SourceStreams streams;
    bool video = false;
    bool audio = false;
    bool undecided = false; // the sound's codec is left for the discoverer to tell
};

// Each stream the demuxer adds is noted and then drained into a sink of its own, so that the
// demuxer goes on to the next stream instead of stopping at an unlinked one.
void OnPadAdded(GstElement* demux, GstPad* pad, gpointer data) {
    auto* found = static_cast<Found*>(data);
    if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
        const char* kind = gst_structure_get_name(gst_caps_get_structure(caps, 0));
        const std::lock_guard guard(found->lock);
        if (g_str_has_prefix(kind, "video/") && !found->video) {
            found->video = true;
            TakeVideoCaps(found->streams, caps);
        } else if (g_str_has_prefix(kind, "audio/") && !found->audio) {
            found->audio = true;
            TakeAudioCaps(found->streams, caps);
            found->undecided = AudioCodecUndecided(caps);
        }
        gst_caps_unref(caps);
    }
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    if (!sink)
        return;
    g_object_set(sink, "sync", FALSE, "async", FALSE, nullptr);
    GstObject* bin = gst_object_get_parent(GST_OBJECT(demux));
    gst_bin_add(GST_BIN(bin), sink);
    gst_object_unref(bin);
    gst_element_sync_state_with_parent(sink);
    const GstPtr<GstPad> sinkPad(gst_element_get_static_pad(sink, "sink"));
    gst_pad_link(pad, sinkPad.get());
}

void OnNoMorePads(GstElement* demux, gpointer) {
    gst_element_post_message(
        demux, gst_message_new_application(GST_OBJECT(demux), gst_structure_new_empty("named")));
}

} // namespace

std::optional<SourceStreams> ReadDemuxedStreams(const std::filesystem::path& movie,
                                                MovieContainer container) {
    if (!EnsureGstreamer())
        return std::nullopt;
    const GstPtr<GstElement> pipeline(gst_pipeline_new(nullptr));
    GstElement* source = gst_element_factory_make("filesrc", nullptr);
    GstElement* demux = gst_element_factory_make(DemuxerElement(container), nullptr);
    if (!source || !demux) {
        if (source)
            gst_object_unref(gst_object_ref_sink(source));
        if (demux)
            gst_object_unref(gst_object_ref_sink(demux));
        return std::nullopt;
    }
    g_object_set(source, "location", movie.c_str(), nullptr);
    gst_bin_add_many(GST_BIN(pipeline.get()), source, demux, nullptr);
    if (!gst_element_link(source, demux))
        return std::nullopt;
    Found found;
    g_signal_connect(demux, "pad-added", G_CALLBACK(OnPadAdded), &found);
    g_signal_connect(demux, "no-more-pads", G_CALLBACK(OnNoMorePads), nullptr);

    const GstPtr<GstBus> bus(gst_element_get_bus(pipeline.get()));
    std::optional<SourceStreams> result;
    if (gst_element_set_state(pipeline.get(), GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE) {
        GstMessage* message = gst_bus_timed_pop_filtered(
            bus.get(), NamingTimeout,
            static_cast<GstMessageType>(GST_MESSAGE_APPLICATION | GST_MESSAGE_ERROR |
                                        GST_MESSAGE_EOS));
        const bool undecided = [&found] {
            const std::lock_guard guard(found.lock);
            return found.undecided;
        }();
        if (message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_APPLICATION && !undecided) {
            gint64 duration = 0;
            const std::lock_guard guard(found.lock);
            result = found.streams;
            if (gst_element_query_duration(demux, GST_FORMAT_TIME, &duration) && duration > 0)
                result->durationNs = static_cast<std::uint64_t>(duration);
        }
        if (message)
            gst_message_unref(message);
    }
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    return result;
}

} // namespace veltrona::media
