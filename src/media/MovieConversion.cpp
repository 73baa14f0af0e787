#include "MovieConversion.h"

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace veltrona {

namespace {

bool InitGStreamer(std::string& problem) {
    static std::once_flag once;
    static bool ok = false;
    static std::string reason;
    std::call_once(once, [] {
        GError* error = nullptr;
        ok = gst_init_check(nullptr, nullptr, &error);
        if (!ok)
            reason = error ? error->message : "GStreamer could not start";
        if (error)
            g_error_free(error);
    });
    problem = reason;
    return ok;
}

// What the branches of one pipeline share; pad-added runs on GStreamer's streaming thread.
struct Pipeline {
    GstElement* pipeline = nullptr;
    GstElement* mux = nullptr;
    VideoHandling video = VideoHandling::Copy;
    std::atomic<bool> failed{false};
    std::mutex problemMutex;
    std::mutex mutex;
    std::string problem;
    GstElement* videoHead = nullptr; // where the source's streams go, until they are fed
    GstElement* audioHead = nullptr;

    void Fail(const std::string& why) {
        std::lock_guard lock(problemMutex);
        if (problem.empty())
            problem = why;
        failed = true;
    }
};

GstElement* Make(const char* factory) { return gst_element_factory_make(factory, nullptr); }

// The first element of the list that this system has.
GstElement* MakeFirst(std::initializer_list<const char*> factories) {
    for (const char* f : factories)
        if (GstElement* e = Make(f))
            return e;
    return nullptr;
}

// Adds the elements to the bin and links them in a row, the last one to the muxer when given.
// Nothing is fed into them yet.
bool Build(GstElement* bin, std::initializer_list<GstElement*> elements, GstElement* mux) {
    for (GstElement* e : elements)
        if (!e)
            return false;
    GstElement* previous = nullptr;
    for (GstElement* e : elements) {
        gst_bin_add(GST_BIN(bin), e);
        if (previous && !gst_element_link(previous, e))
            return false;
        previous = e;
    }
    if (mux && !gst_element_link(previous, mux))
        return false;
    for (GstElement* e : elements)
        gst_element_sync_state_with_parent(e);
    return true;
}

bool Feed(GstPad* pad, GstElement* first) {
    GstPad* sink = gst_element_get_static_pad(first, "sink");
    const bool linked = gst_pad_link(pad, sink) == GST_PAD_LINK_OK;
    gst_object_unref(sink);
    return linked;
}

// The H.264 encoder: x264 at a constant quality close to the source, else OpenH264.
GstElement* MakeH264Encoder() {
    if (GstElement* x264 = Make("x264enc")) {
        // pass=qual with quantizer 20: quality-based rate control near the source's look.
        gst_util_set_object_arg(G_OBJECT(x264), "pass", "qual");
        g_object_set(x264, "quantizer", 20, nullptr);
        gst_util_set_object_arg(G_OBJECT(x264), "speed-preset", "veryfast");
        g_object_set(x264, "key-int-max", 60, nullptr);
        return x264;
    }
    if (GstElement* open = Make("openh264enc")) {
        gst_util_set_object_arg(G_OBJECT(open), "rate-control", "quality");
        return open;
    }
    return nullptr;
}

// A decoder's output goes into the encoding tail made for it.
void OnDecoded(GstElement*, GstPad* pad, GstElement* tail) {
    GstPad* sink = gst_element_get_static_pad(tail, "sink");
    if (!gst_pad_is_linked(sink))
        gst_pad_link(pad, sink);
    gst_object_unref(sink);
}

// The branch for the source's stream of these caps, up to the muxer: carried over when the
// muxer takes it as it is (pictures only when asked), else decoded and encoded anew (H.264
// pictures, AAC sound). Returns the element the stream goes into. Every branch reaches the
// muxer before anything flows: a muxer takes no new stream once it has begun writing.
GstElement* MakeBranch(Pipeline* p, GstCaps* caps) {
    const std::string kind = gst_structure_get_name(gst_caps_get_structure(caps, 0));
    const bool video = kind.starts_with("video/");
    bool carry = false;
    if (!video || p->video == VideoHandling::Copy) {
        GstPadTemplate* templ =
            gst_element_get_pad_template(p->mux, video ? "video_%u" : "audio_%u");
        if (!templ)
            templ = gst_element_get_pad_template(p->mux, video ? "video" : "audio");
        carry = templ && gst_caps_can_intersect(caps, gst_pad_template_get_caps(templ));
    }
    GstElement* queue = Make("queue");
    if (carry) {
        GstElement* parse = kind == "video/x-h264" ? Make("h264parse") : Make("identity");
        if (!Build(p->pipeline, {queue, parse}, p->mux))
            p->Fail("The movie could not be put into the new container.");
        return queue;
    }
    if (video && p->video == VideoHandling::Copy) {
        p->Fail("The pictures cannot be carried over into the new container without "
                "re-encoding.");
        return nullptr;
    }
    GstElement* tail = nullptr;
    if (video) {
        GstElement* encoder = MakeH264Encoder();
        if (!encoder) {
            p->Fail("No H.264 encoder is installed (x264enc from gstreamer1.0-plugins-ugly, or "
                    "openh264enc).");
            return nullptr;
        }
        tail = Make("videoconvert");
        GstElement* i420 = Make("capsfilter");
        GstCaps* format = gst_caps_from_string("video/x-raw,format=I420");
        if (i420)
            g_object_set(i420, "caps", format, nullptr);
        gst_caps_unref(format);
        if (!Build(p->pipeline, {tail, i420, encoder, Make("h264parse")}, p->mux)) {
            p->Fail("The pictures could not be encoded.");
            return nullptr;
        }
    } else {
        GstElement* encoder = MakeFirst({"avenc_aac", "voaacenc", "fdkaacenc"});
        if (!encoder) {
            p->Fail("The sound could not be encoded: no AAC encoder is installed.");
            return nullptr;
        }
        tail = Make("audioconvert");
        if (!Build(p->pipeline, {tail, Make("audioresample"), encoder, Make("aacparse")},
                   p->mux)) {
            p->Fail("The sound could not be encoded.");
            return nullptr;
        }
    }
    GstElement* decoder = Make("decodebin");
    if (decoder)
        g_signal_connect(decoder, "pad-added", G_CALLBACK(OnDecoded), tail);
    if (!Build(p->pipeline, {queue, decoder}, nullptr)) {
        p->Fail("A stream of the movie could not be decoded.");
        return nullptr;
    }
    return queue;
}

// The parser's streams go into the branches made for them; any further stream is left out.
void OnParsed(GstElement*, GstPad* pad, Pipeline* p) {
    GstCaps* caps = gst_pad_query_caps(pad, nullptr);
    const std::string kind = gst_structure_get_name(gst_caps_get_structure(caps, 0));
    gst_caps_unref(caps);
    GstElement* head = nullptr;
    {
        std::lock_guard lock(p->mutex);
        GstElement*& slot = kind.starts_with("video/") ? p->videoHead : p->audioHead;
        if (kind.starts_with("video/") || kind.starts_with("audio/"))
            std::swap(head, slot);
    }
    if (!head) {
        head = Make("fakesink");
        if (!Build(p->pipeline, {head}, nullptr)) {
            p->Fail("A stream of the movie could not be read.");
            return;
        }
    }
    if (!Feed(pad, head))
        p->Fail("The movie could not be put into the new container.");
}

// The caps of the source's first video and first sound stream (null when it has none), found
// by GStreamer's discoverer. Empty reason on success.
std::string Discover(const std::filesystem::path& source, GstCaps*& video, GstCaps*& audio) {
    video = audio = nullptr;
    GError* error = nullptr;
    GstDiscoverer* discoverer = gst_discoverer_new(20 * GST_SECOND, &error);
    if (!discoverer) {
        std::string why = error ? error->message : "no discoverer";
        if (error)
            g_error_free(error);
        return "The movie could not be examined: " + why + ".";
    }
    gchar* uri = gst_filename_to_uri(source.c_str(), nullptr);
    GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer, uri, &error);
    g_free(uri);
    std::string why;
    if (!info || gst_discoverer_info_get_result(info) != GST_DISCOVERER_OK) {
        why = std::string("The movie could not be read: ") +
              (error ? error->message : "it is damaged or of an unknown kind") + ".";
    } else {
        GList* v = gst_discoverer_info_get_video_streams(info);
        GList* a = gst_discoverer_info_get_audio_streams(info);
        if (v)
            video = gst_discoverer_stream_info_get_caps(GST_DISCOVERER_STREAM_INFO(v->data));
        if (a)
            audio = gst_discoverer_stream_info_get_caps(GST_DISCOVERER_STREAM_INFO(a->data));
        gst_discoverer_stream_info_list_free(v);
        gst_discoverer_stream_info_list_free(a);
        if (!video)
            why = "The movie holds no pictures.";
    }
    if (error)
        g_error_free(error);
    if (info)
        gst_discoverer_info_unref(info);
    g_object_unref(discoverer);
    return why;
}

// A temporary file beside the target, made now so that its name is ours.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX"))
                              .string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return {};
    close(fd);
    return pattern;
}

} // namespace

std::string ConvertMovie(const ConversionRequest& request,
                         const std::function<bool(double)>& progress) {
    std::string problem;
    if (!InitGStreamer(problem))
        return problem;
    std::error_code ec;
    const auto total = std::filesystem::file_size(request.source, ec);
    if (ec)
        return "The movie " + request.source.string() + " cannot be read: " + ec.message() + ".";
    GstCaps *videoCaps = nullptr, *audioCaps = nullptr;
    if (std::string why = Discover(request.source, videoCaps, audioCaps); !why.empty()) {
        if (audioCaps)
            gst_caps_unref(audioCaps);
        return why;
    }
    const std::filesystem::path temporary = TemporaryBeside(request.target);
    if (temporary.empty()) {
        gst_caps_unref(videoCaps);
        if (audioCaps)
            gst_caps_unref(audioCaps);
        return "Cannot write in the folder " + request.target.parent_path().string() + ".";
    }

    Pipeline p;
    p.video = request.video;
    p.pipeline = gst_pipeline_new("conversion");
    GstElement* source = Make("filesrc");
    GstElement* parse = Make("parsebin");
    p.mux = request.container == MovieContainer::Mp4 ? Make("mp4mux") : Make("flvmux");
    GstElement* sink = Make("filesink");
    bool ok = false;
    if (source && parse && p.mux && sink) {
        g_object_set(source, "location", request.source.c_str(), nullptr);
        g_object_set(sink, "location", temporary.c_str(), nullptr);
        if (request.container == MovieContainer::Mp4) {
            // The index before the pictures, so that browsers start playing at once.
            g_object_set(p.mux, "faststart", TRUE, nullptr);
        } else {
            g_object_set(p.mux, "streamable", FALSE, nullptr);
        }
        gst_bin_add_many(GST_BIN(p.pipeline), source, parse, p.mux, sink, nullptr);
        g_signal_connect(parse, "pad-added", G_CALLBACK(OnParsed), &p);
        ok = gst_element_link(source, parse) && gst_element_link(p.mux, sink);
        if (ok) {
            p.videoHead = MakeBranch(&p, videoCaps);
            if (audioCaps)
                p.audioHead = MakeBranch(&p, audioCaps);
            ok = !p.failed;
        }
        if (!ok)
            p.Fail("The conversion could not be set up.");
    } else {
        for (GstElement* e : {source, parse, p.mux, sink})
            if (e)
                gst_object_unref(e);
        p.Fail("GStreamer lacks an element for this conversion (filesrc, parsebin, mp4mux or "
               "flvmux); run scripts/check-gstreamer.");
    }

    bool cancelled = false, done = false;
    if (ok && gst_element_set_state(p.pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        p.Fail("The movie could not be opened.");
    GstBus* bus = gst_element_get_bus(p.pipeline);
    while (ok && !done && !p.failed) {
        GstMessage* m = gst_bus_timed_pop_filtered(
            bus, 100 * GST_MSECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        if (m && GST_MESSAGE_TYPE(m) == GST_MESSAGE_EOS) {
            done = true;
        } else if (m) {
            GError* error = nullptr;
            gst_message_parse_error(m, &error, nullptr);
            p.Fail(std::string("The movie could not be converted: ") +
                   (error ? error->message : "unknown error") + ".");
            if (error)
                g_error_free(error);
        }
        if (m)
            gst_message_unref(m);
        gint64 at = 0;
        if (!done && progress && total > 0 &&
            gst_element_query_position(source, GST_FORMAT_BYTES, &at) &&
            !progress(std::min(1.0, double(at) / double(total)))) {
            cancelled = true;
            break;
        }
    }
    gst_object_unref(bus);
    gst_element_set_state(p.pipeline, GST_STATE_NULL);
    gst_object_unref(p.pipeline);
    gst_caps_unref(videoCaps);
    if (audioCaps)
        gst_caps_unref(audioCaps);

    if (cancelled || p.failed || !ok) {
        std::filesystem::remove(temporary, ec);
        return cancelled ? ConversionCancelledText : p.problem;
    }
    // The new file gets the permission bits an ordinary new file gets (mkstemp makes it 0600).
    const mode_t mask = umask(0);
    umask(mask);
    chmod(temporary.c_str(), 0666 & ~mask);
    std::filesystem::rename(temporary, request.target, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return "The movie could not be written as " + request.target.string() + ": " +
               ec.message() + ".";
    }
    if (progress)
        progress(1.0);
    return {};
}

} // namespace veltrona
