#include "MovieConversion.h"

#include "ConversionPipeline.h"
#include "DemuxedStreams.h"
#include "GstHandles.h"
#include "SourceStreams.h"
#include "moviefile/MovieDamage.h"
#include "moviefile/MovieKind.h"
#include "platform/ReadableFile.h"
#include "platform/StagedFile.h"
#include "repackage/FlvRepackaging.h"
#include "repackage/IndexFirstCopy.h"
#include "repackage/Mp4Repackaging.h"

#include <algorithm>
#include <chrono>

namespace veltrona::media {

namespace {

// How often the progress function is told, and a cancel is seen.
constexpr GstClockTime PollInterval = 100 * GST_MSECOND;
// How long the pipeline may go without any progress (neither its position nor the bytes written
// grow) before the conversion is given up: a pipeline that waits for data that never comes
// would otherwise wait for ever.
constexpr std::chrono::seconds StallLimit{30};

// Where the pipeline is: its stream position (-1 when it does not answer), the bytes read from
// the source and the bytes written. The MP4 muxer holds back its output until the end, and its
// position may not be told meanwhile: the bytes read then show the work going on.
struct Place {
    gint64 position = -1;
    gint64 read = -1;
    std::uint64_t written = 0;
    bool operator==(const Place&) const = default;
};

Place PlaceOf(GstElement* pipeline, GstElement* source, int fd) {
    Place place;
    if (!gst_element_query_position(pipeline, GST_FORMAT_TIME, &place.position))
        place.position = -1;
    if (!source || !gst_element_query_position(source, GST_FORMAT_BYTES, &place.read))
        place.read = -1;
    place.written = platform::FileSizeOf(fd).value_or(0);
    return place;
}

// Progress from the stream position when the pipeline answers it, otherwise from the bytes
// written so far against the source's size (repackaging keeps the size within a few percent).
double Fraction(const Place& place, std::uint64_t durationNs, double sourceBytes) {
    if (durationNs > 0 && place.position > 0)
        return std::clamp(static_cast<double>(place.position) / static_cast<double>(durationNs),
                          0.0, 1.0);
    if (sourceBytes > 0)
        return std::clamp(static_cast<double>(place.written) / sourceBytes, 0.0, 0.99);
    return 0.0;
}

// The first error on the bus, in words: ours first, GStreamer's own after a colon.
std::string ErrorText(GstMessage* message) {
    GError* error = nullptr;
    gchar* debug = nullptr;
    gst_message_parse_error(message, &error, &debug);
    g_free(debug);
    const GErrorPtr owned(error);
    std::string text = "the movie could not be converted; it may be damaged";
    if (owned && owned->message && *owned->message)
        text += std::string(": ") + owned->message;
    return text;
}

// Runs the pipeline to its end, or fails with why it stopped.
Done Run(GstElement* pipeline, std::uint64_t durationNs, int fd, double sourceBytes,
         const ConversionProgress& progress) {
    if (progress && !progress(0.0))
        return Failure::Cancelled();
    const GstPtr<GstBus> bus(gst_element_get_bus(pipeline));
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        // The reason is on the bus when an element said one.
        GstMessage* message = gst_bus_pop_filtered(bus.get(), GST_MESSAGE_ERROR);
        std::string reason = message ? ErrorText(message) : "the conversion could not start";
        if (message)
            gst_message_unref(message);
        return Failure::Error(reason);
    }
    const GstPtr<GstElement> source(gst_bin_get_by_name(GST_BIN(pipeline), "source"));
    Place place;
    auto lastMove = std::chrono::steady_clock::now();
    for (;;) {
        GstMessage* message = gst_bus_timed_pop_filtered(
            bus.get(), PollInterval,
            static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_EOS));
        if (message) {
            const bool eos = GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
            std::string reason = eos ? std::string() : ErrorText(message);
            gst_message_unref(message);
            if (!eos)
                return Failure::Error(reason);
            // A cancel at the very end still counts: the user said no before the file was placed.
            if (progress && !progress(1.0))
                return Failure::Cancelled();
            return {};
        }
        const Place now = PlaceOf(pipeline, source.get(), fd);
        if (!(now == place)) {
            place = now;
            lastMove = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - lastMove > StallLimit) {
            return Failure::Error(
                "the conversion stopped making progress for " + std::to_string(StallLimit.count()) +
                " seconds: the movie may be damaged, or its streams are too far apart");
        }
        if (progress && !progress(Fraction(now, durationNs, sourceBytes)))
            return Failure::Cancelled();
    }
}

// Stops the pipeline whatever state it is in when it goes out of scope.
struct PipelineStopper {
    GstElement* pipeline;
    ~PipelineStopper() { gst_element_set_state(pipeline, GST_STATE_NULL); }
};

} // namespace

std::optional<MovieContainer> ContainerOfFile(const std::filesystem::path& file) {
    switch (moviefile::MovieKindOf(platform::ReadFileStart(file, moviefile::MovieKindBytes))) {
    case moviefile::MovieKind::Flv:
        return MovieContainer::Flv;
    case moviefile::MovieKind::Mp4:
        return MovieContainer::Mp4;
    case moviefile::MovieKind::Unknown:
        break;
    }
    return std::nullopt;
}

Done ConvertMovie(const ConversionRequest& request, const ConversionProgress& progress) {
    return ConvertMovie(request, progress, PictureChange{});
}

Done ConvertMovie(const ConversionRequest& request, const ConversionProgress& progress,
                  const PictureChange& picture) {
    const std::optional<MovieContainer> sourceContainer = ContainerOfFile(request.source);
    if (!sourceContainer)
        return Failure::Error("it is neither an FLV nor an MP4/F4V movie");
    // A file whose own structure says it holds no movie is refused at once, in words; given to a
    // demuxer it waits or fails with a technical text.
    {
        const platform::ReadableFile in(request.source);
        const moviefile::MovieDamageFound found =
            moviefile::FindMovieDamage(in.reader(), in.size(), moviefile::FlvFollowed::ToTheEnd);
        if (in.fd() >= 0 && found.damage != moviefile::MovieDamage::None)
            return Failure::Error(found.text);
    }
    // What can be repackaged as it is goes without GStreamer: the common F4V as FLV from its own
    // tables, an MP4 whose index comes last by a copy in another order, an H.264 FLV as MP4.
    // GStreamer takes what they leave.
    ConversionRequest conversion = request;
    if (request.video == VideoHandling::Copy) {
        using Driver = Outcome<repackage::Repackaged> (*)(
            const std::filesystem::path&, const std::filesystem::path&, const repackage::Progress&);
        Driver driver = nullptr;
        if (*sourceContainer == MovieContainer::Mp4)
            driver = request.container == MovieContainer::Flv ? &repackage::RepackageMp4AsFlv
                                                              : &repackage::CopyMp4IndexFirst;
        else if (request.container == MovieContainer::Mp4)
            driver = &repackage::RepackageFlvAsMp4;
        if (driver) {
            const Outcome<repackage::Repackaged> done =
                driver(request.source, request.target, progress);
            if (!done)
                return done.failure();
            if (*done == repackage::Repackaged::Written)
                return {};
            // Pictures players cannot decode are encoded anew rather than carried over.
            if (*done == repackage::Repackaged::NeedsEncoding)
                conversion.video = VideoHandling::EncodeH264;
        }
    }
    if (Done started = EnsureGstreamer(); !started)
        return started;

    // An H.264 FLV whose pictures are encoded anew is read by GStreamer as an MP4 that our own
    // writer lays out first, in an unnamed file beside the target: GStreamer's FLV reader takes a
    // decoding time that goes seconds back (B-frames of pictures seconds apart) for a break in
    // the movie, and the muxer then gives up. What the writer does not take is read as it is.
    std::filesystem::path source = request.source;
    MovieContainer container = *sourceContainer;
    std::optional<platform::StagedFile> laidOut;
    if (container == MovieContainer::Flv && conversion.video == VideoHandling::EncodeH264) {
        // Never put in place: the name only says the folder.
        laidOut.emplace(platform::StagingFolderOf(request.target) / "laid-out.mp4");
        if (laidOut->fd() < 0)
            return laidOut->opened();
        // The layout goes at the speed of a file copy; the conversion tells the progress.
        const Outcome<repackage::Repackaged> done = repackage::LayOutFlvAsMp4ForEncoding(
            request.source, laidOut->samePath(),
            [&progress](double) { return !progress || progress(0.0); });
        if (!done)
            return done.failure();
        if (*done == repackage::Repackaged::Written) {
            source = laidOut->samePath();
            container = MovieContainer::Mp4;
        }
    }

    // The demuxer names the streams quickly; the discoverer judges what it cannot.
    const std::optional<SourceStreams> named = ReadDemuxedStreams(source, container);
    const Outcome<SourceStreams> streams =
        named ? Outcome<SourceStreams>(*named) : ReadSourceStreams(source);
    if (!streams)
        return streams.failure();
    const Outcome<std::string> description =
        ChoosePipeline(container, conversion, *streams, picture);
    if (!description)
        return description.failure();

    platform::StagedFile output(request.target);
    if (output.fd() < 0)
        return output.opened();

    GError* error = nullptr;
    const GstPtr<GstElement> pipeline(gst_parse_launch(description->c_str(), &error));
    if (error) {
        // A pipeline that parsed with a warning still comes back; any error counts.
        const GErrorPtr owned(error);
        return Failure::Error(std::string("GStreamer cannot build the conversion: ") +
                              owned->message);
    }
    {
        const GstPtr<GstElement> sourceElement(
            gst_bin_get_by_name(GST_BIN(pipeline.get()), "source"));
        const GstPtr<GstElement> sink(gst_bin_get_by_name(GST_BIN(pipeline.get()), "sink"));
        g_object_set(sourceElement.get(), "location", source.c_str(), nullptr);
        g_object_set(sink.get(), "fd", output.fd(), nullptr);
    }

    const std::optional<std::uint64_t> sourceBytes = platform::FileSizeAt(source);
    {
        const PipelineStopper stopper{pipeline.get()};
        if (Done ran = Run(pipeline.get(), streams->durationNs, output.fd(),
                           sourceBytes ? static_cast<double>(*sourceBytes) : 0.0, progress);
            !ran)
            return ran;
    }
    return output.commit();
}

} // namespace veltrona::media
