#include "MovieConversion.h"

#include "ConversionPipeline.h"
#include "DemuxedStreams.h"
#include "GstHandles.h"
#include "SourceStreams.h"
#include "moviefile/MovieKind.h"
#include "platform/StagedFile.h"
#include "repackage/FlvRepackaging.h"
#include "repackage/IndexFirstCopy.h"
#include "repackage/Mp4Repackaging.h"

#include <algorithm>
#include <sys/stat.h>

namespace veltrona::media {

namespace {

// How often the progress function is told, and a cancel is seen.
constexpr GstClockTime PollInterval = 100 * GST_MSECOND;

// Progress from the stream position when the pipeline answers it, otherwise from the bytes
// written so far against the source's size (repackaging keeps the size within a few percent).
double Fraction(GstElement* pipeline, std::uint64_t durationNs, int fd, double sourceBytes) {
    gint64 position = 0;
    if (durationNs > 0 && gst_element_query_position(pipeline, GST_FORMAT_TIME, &position) &&
        position > 0)
        return std::clamp(static_cast<double>(position) / static_cast<double>(durationNs), 0.0,
                          1.0);
    struct stat written {};
    if (sourceBytes > 0 && ::fstat(fd, &written) == 0)
        return std::clamp(static_cast<double>(written.st_size) / sourceBytes, 0.0, 0.99);
    return 0.0;
}

// The first error on the bus, in words.
std::string ErrorText(GstMessage* message) {
    GError* error = nullptr;
    gchar* debug = nullptr;
    gst_message_parse_error(message, &error, &debug);
    g_free(debug);
    const GErrorPtr owned(error);
    return owned ? owned->message : "the conversion stopped with an error";
}

// Runs the pipeline to its end. Returns an empty text, or why it stopped.
std::string Run(GstElement* pipeline, std::uint64_t durationNs, int fd, double sourceBytes,
                const ConversionProgress& progress) {
    if (progress && !progress(0.0))
        return ConversionCancelled;
    const GstPtr<GstBus> bus(gst_element_get_bus(pipeline));
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        // The reason is on the bus when an element said one.
        GstMessage* message = gst_bus_pop_filtered(bus.get(), GST_MESSAGE_ERROR);
        std::string reason = message ? ErrorText(message) : "the conversion could not start";
        if (message)
            gst_message_unref(message);
        return reason;
    }
    for (;;) {
        GstMessage* message = gst_bus_timed_pop_filtered(
            bus.get(), PollInterval,
            static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_EOS));
        if (message) {
            const bool eos = GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
            std::string reason = eos ? std::string() : ErrorText(message);
            gst_message_unref(message);
            // A cancel at the very end still counts: the user said no before the file was placed.
            if (eos && progress && !progress(1.0))
                return ConversionCancelled;
            return reason;
        }
        if (progress && !progress(Fraction(pipeline, durationNs, fd, sourceBytes)))
            return ConversionCancelled;
    }
}

// Stops the pipeline whatever state it is in when it goes out of scope.
struct PipelineStopper {
    GstElement* pipeline;
    ~PipelineStopper() { gst_element_set_state(pipeline, GST_STATE_NULL); }
};

} // namespace

std::optional<MovieContainer> ContainerOfFile(const std::filesystem::path& file) {
    switch (moviefile::MovieKindOfFile(file)) {
    case moviefile::MovieKind::Flv:
        return MovieContainer::Flv;
    case moviefile::MovieKind::Mp4:
        return MovieContainer::Mp4;
    case moviefile::MovieKind::Unknown:
        break;
    }
    return std::nullopt;
}

std::string ConvertMovie(const ConversionRequest& request, const ConversionProgress& progress) {
    const std::optional<MovieContainer> sourceContainer = ContainerOfFile(request.source);
    if (!sourceContainer)
        return "it is neither an FLV nor an MP4/F4V movie";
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
                return done.failure().cancelled() ? std::string(ConversionCancelled)
                                                  : done.failure().reason();
            if (*done == repackage::Repackaged::Written)
                return {};
            // Pictures players cannot decode are encoded anew rather than carried over.
            if (*done == repackage::Repackaged::NeedsEncoding)
                conversion.video = VideoHandling::EncodeH264;
        }
    }
    if (std::string failure = EnsureGstreamer(); !failure.empty())
        return failure;

    // The demuxer names the streams quickly; the discoverer judges what it cannot.
    SourceStreamsResult streams;
    if (std::optional<SourceStreams> named = ReadDemuxedStreams(request.source, *sourceContainer))
        streams.streams = *named;
    else
        streams = ReadSourceStreams(request.source);
    if (!streams.failure.empty())
        return streams.failure;
    const PipelineChoice choice = ChoosePipeline(*sourceContainer, conversion, streams.streams);
    if (choice.description.empty())
        return choice.failure;

    platform::StagedFile output(request.target);
    if (output.fd() < 0)
        return output.failure();

    GError* error = nullptr;
    const GstPtr<GstElement> pipeline(gst_parse_launch(choice.description.c_str(), &error));
    if (error) {
        // A pipeline that parsed with a warning still comes back; any error counts.
        const GErrorPtr owned(error);
        return std::string("GStreamer cannot build the conversion: ") + owned->message;
    }
    {
        const GstPtr<GstElement> source(gst_bin_get_by_name(GST_BIN(pipeline.get()), "source"));
        const GstPtr<GstElement> sink(gst_bin_get_by_name(GST_BIN(pipeline.get()), "sink"));
        g_object_set(source.get(), "location", request.source.c_str(), nullptr);
        g_object_set(sink.get(), "fd", output.fd(), nullptr);
    }

    std::error_code sizeError;
    const auto sourceBytes = std::filesystem::file_size(request.source, sizeError);
    std::string reason;
    {
        const PipelineStopper stopper{pipeline.get()};
        reason = Run(pipeline.get(), streams.streams.durationNs, output.fd(),
                     sizeError ? 0.0 : static_cast<double>(sourceBytes), progress);
    }
    if (!reason.empty())
        return reason;
    return output.commit();
}

} // namespace veltrona::media
