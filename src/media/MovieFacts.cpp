/*
 * Reads a movie's facts in two passes. The first checks the file's own headers for damage and
 * reads an MP4's 360° marks, without GStreamer. The second has GStreamer's discoverer open the
 * file by URI and fills a MovieFacts from the container, the first video stream, the first sound
 * stream and the duration. Each failure becomes one plain sentence through Failure::Error, with
 * Problem choosing the words from the discoverer's result. The helpers keep GObject and caps
 * references in unique_ptr handles, and TakeText frees GLib strings after copying them, so early
 * returns release what the discoverer handed out.
 */
#include "MovieFacts.h"

#include "GstHandles.h"
#include "moviefile/MovieDamage.h"
#include "moviefile/MovieKind.h"
#include "platform/FileAssembly.h"

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

#include <memory>

namespace veltrona {

namespace {

// Lets a unique_ptr drop a GObject reference with g_object_unref when the handle goes out of
// scope.
template <typename T> struct GObjectDeleter {
    void operator()(T* p) const {
        if (p)
            g_object_unref(p);
    }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

// Caps from gst_discoverer_stream_info_get_caps come with a reference of their own, which CapsPtr
// owns and drops.
struct CapsDeleter {
    void operator()(GstCaps* c) const { gst_caps_unref(c); }
};
using CapsPtr = std::unique_ptr<GstCaps, CapsDeleter>;

// Copies a GLib-allocated string and frees it. Null gives an empty string, so callers test empty()
// rather than null.
std::string TakeText(gchar* text) {
    std::string s = text ? text : "";
    g_free(text);
    return s;
}

// The media type of the first caps structure, such as "video/x-flv". It is empty for null caps or
// caps without structures.
std::string CapsName(const GstCaps* caps) {
    if (!caps || gst_caps_get_size(caps) == 0)
        return {};
    return gst_structure_get_name(gst_caps_get_structure(caps, 0));
}

// Prefers GStreamer's description in words and falls back to the bare caps name when GStreamer has
// none.
std::string CodecOf(GstDiscovererStreamInfo* stream) {
    CapsPtr caps(gst_discoverer_stream_info_get_caps(stream));
    if (!caps)
        return {};
    std::string name = TakeText(gst_pb_utils_get_codec_description(caps.get()));
    return name.empty() ? CapsName(caps.get()) : name;
}

// F4V and MP4 both come as "video/quicktime", so the lowercased extension tells them apart:
// "Clip.F4V" gives "F4V" and "clip.mov" gives "MP4". Any other caps name passes through unchanged.
std::string ContainerName(const std::string& capsName, const std::filesystem::path& file) {
    if (capsName == "video/x-flv")
        return "FLV";
    if (capsName == "video/quicktime") {
        std::string ext = file.extension().string();
        for (char& c : ext)
            c = static_cast<char>(g_ascii_tolower(c));
        return ext == ".f4v" ? "F4V" : "MP4";
    }
    return capsName;
}

// Decided from the caps name alone: Sorenson Spark, VP6 with or without alpha, or H.264.
bool IsFlashVideo(GstDiscovererStreamInfo* stream) {
    CapsPtr caps(gst_discoverer_stream_info_get_caps(stream));
    const std::string name = CapsName(caps.get());
    return name == "video/x-flash-video" || name == "video/x-vp6-flash" ||
           name == "video/x-vp6-alpha" || name == "video/x-h264";
}

// An invalid URI, a timeout and missing plugins get fixed words. Any other result ends with
// GStreamer's own message when it has a non-empty one.
std::string Problem(GstDiscovererResult result, const GError* error) {
    switch (result) {
    case GST_DISCOVERER_URI_INVALID:
        return "The file cannot be opened.";
    case GST_DISCOVERER_TIMEOUT:
        return "Reading the movie took too long: the file may be damaged.";
    case GST_DISCOVERER_MISSING_PLUGINS:
        return "This movie needs a decoder that is not installed (scripts/check-gstreamer names "
               "the missing GStreamer parts).";
    default:
        break;
    }
    // GStreamer's own words come last, for whoever looks into it.
    std::string text = "This file is not a movie the program can read, or it is damaged";
    if (error && error->message && *error->message)
        return text + ": " + error->message;
    return text + ".";
}

} // namespace

Outcome<MovieFacts> ReadMovieFacts(const std::filesystem::path& file, int timeoutSeconds) {
    MovieFacts facts;
    // A missing or non-regular path is refused before anything opens it.
    if (!platform::RegularFileAt(file))
        return Failure::Error("The file does not exist.");
    // A file cut off before its first picture keeps GStreamer waiting for the whole timeout; its
    // headers tell at once.
    {
        const platform::ReadableFile in(file);
        const moviefile::MovieDamageFound found =
            moviefile::FindMovieDamage(in.reader(), in.size());
        // The damage finding is used only when the file opened (fd >= 0). An unopenable file goes
        // on to the discoverer, whose result gives the reason.
        if (in.fd() >= 0 && found.damage != moviefile::MovieDamage::None)
            return Failure::Error(found.text);
        // Only the MP4 family carries spherical marks, and the first 8 bytes decide the kind.
        if (in.fd() >= 0 && moviefile::MovieKindOf(in.read(0, 8)) == moviefile::MovieKind::Mp4)
            facts.spherical = moviefile::ReadSphericalVideoOfFile(in.reader(), in.size());
    }
    if (Done started = media::EnsureGstreamer(); !started)
        return std::move(started).takeFailure();
    // gst_pb_utils_get_codec_description in CodecOf needs this.
    gst_pb_utils_init();

    GError* error = nullptr;
    GObjectPtr<GstDiscoverer> discoverer(
        gst_discoverer_new(static_cast<GstClockTime>(timeoutSeconds) * GST_SECOND, &error));
    if (!discoverer) {
        std::string problem = "GStreamer cannot read movies here";
        if (error)
            problem += std::string(": ") + error->message;
        problem += ".";
        g_clear_error(&error);
        return Failure::Error(problem);
    }
    const std::string uri =
        TakeText(gst_filename_to_uri(std::filesystem::absolute(file).c_str(), nullptr));
    GObjectPtr<GstDiscovererInfo> info(
        gst_discoverer_discover_uri(discoverer.get(), uri.c_str(), &error));
    // A null info counts as a plain error, so Problem falls back to its general words.
    const GstDiscovererResult result =
        info ? gst_discoverer_info_get_result(info.get()) : GST_DISCOVERER_ERROR;

    GList* videos = info ? gst_discoverer_info_get_video_streams(info.get()) : nullptr;
    // A file that reads well but has no video is refused too. The video list belongs to the
    // caller, so it is freed on this path.
    if (result != GST_DISCOVERER_OK || !videos) {
        std::string problem =
            result == GST_DISCOVERER_OK ? "The file holds no picture." : Problem(result, error);
        gst_discoverer_stream_info_list_free(videos);
        g_clear_error(&error);
        return Failure::Error(problem);
    }
    g_clear_error(&error);

    // The top-level stream describes the container. Without it the container stays empty, which
    // MovieFactsText shows as "unknown".
    if (GObjectPtr<GstDiscovererStreamInfo> top{gst_discoverer_info_get_stream_info(info.get())}) {
        CapsPtr caps(gst_discoverer_stream_info_get_caps(top.get()));
        facts.container = ContainerName(CapsName(caps.get()), file);
    }
    // Only the first video stream counts; videos is known to be non-null here.
    auto* video = static_cast<GstDiscovererVideoInfo*>(videos->data);
    auto* videoStream = GST_DISCOVERER_STREAM_INFO(video);
    facts.videoCodec = CodecOf(videoStream);
    facts.flashVideo = IsFlashVideo(videoStream);
    facts.width = static_cast<int>(gst_discoverer_video_info_get_width(video));
    facts.height = static_cast<int>(gst_discoverer_video_info_get_height(video));
    const guint num = gst_discoverer_video_info_get_framerate_num(video);
    const guint den = gst_discoverer_video_info_get_framerate_denom(video);
    // A zero numerator or denominator leaves frameRate at 0, meaning unknown. 30000/1001 gives
    // 29.97.
    if (num > 0 && den > 0)
        facts.frameRate = static_cast<double>(num) / den;
    // Freed only after the last read through video, which points into this list.
    gst_discoverer_stream_info_list_free(videos);

    const GstClockTime duration = gst_discoverer_info_get_duration(info.get());
    // An invalid duration leaves durationSeconds at 0, meaning unknown.
    if (GST_CLOCK_TIME_IS_VALID(duration))
        facts.durationSeconds = static_cast<double>(duration) / GST_SECOND;

    // Sound is optional: without an audio list, soundCodec stays empty, which means no sound.
    if (GList* sounds = gst_discoverer_info_get_audio_streams(info.get())) {
        facts.soundCodec = CodecOf(static_cast<GstDiscovererStreamInfo*>(sounds->data));
        gst_discoverer_stream_info_list_free(sounds);
    }
    return facts;
}

} // namespace veltrona
