/*
 * Classifies a stream's caps into the VideoCodec and AudioCodec terms and names the codec in
 * words; the Take functions write both into a SourceStreams. Only the first caps structure is
 * looked at.
 */
#include "StreamCaps.h"

#include "GstHandles.h"

#include <gst/pbutils/pbutils.h>

namespace veltrona::media {

namespace {

std::string CodecName(const GstCaps* caps) {
    gst_pb_utils_init(); // once per process; the descriptions need it
    const GCharPtr name(gst_pb_utils_get_codec_description(caps));
    if (name)
        return name.get();
    // Without a description, the media type (for example "video/x-vp6-flash") serves as the name.
    return gst_structure_get_name(gst_caps_get_structure(caps, 0));
}

VideoCodec VideoCodecOf(const GstCaps* caps) {
    const GstStructure* s = gst_caps_get_structure(caps, 0);
    // Any video other than H.264 is Other.
    return gst_structure_has_name(s, "video/x-h264") ? VideoCodec::H264 : VideoCodec::Other;
}

AudioCodec AudioCodecOf(const GstCaps* caps) {
    const GstStructure* s = gst_caps_get_structure(caps, 0);
    if (!gst_structure_has_name(s, "audio/mpeg"))
        return AudioCodec::Other;
    int version = 0;
    int layer = 0;
    gst_structure_get_int(s, "mpegversion", &version);
    // In audio/mpeg caps, mpegversion 2 and 4 are both AAC. A missing mpegversion leaves version
    // at 0, which gives Other.
    if (version == 2 || version == 4)
        return AudioCodec::Aac;
    // MPEG-1 audio counts as MP3 only with layer 3. Without a layer field it falls to Other, the
    // case AudioCodecUndecided picks out.
    if (version == 1 && gst_structure_get_int(s, "layer", &layer) && layer == 3)
        return AudioCodec::Mp3;
    return AudioCodec::Other;
}

} // namespace

void TakeVideoCaps(SourceStreams& streams, const GstCaps* caps) {
    streams.video = VideoCodecOf(caps);
    streams.videoName = CodecName(caps);
}

void TakeAudioCaps(SourceStreams& streams, const GstCaps* caps) {
    streams.audio = AudioCodecOf(caps);
    streams.audioName = CodecName(caps);
}

bool AudioCodecUndecided(const GstCaps* caps) {
    const GstStructure* s = gst_caps_get_structure(caps, 0);
    int version = 0;
    // All three must hold: audio/mpeg, mpegversion 1, and no layer field. MPEG-1 caps that carry a
    // layer, whatever its value, are decided.
    return gst_structure_has_name(s, "audio/mpeg") &&
           gst_structure_get_int(s, "mpegversion", &version) && version == 1 &&
           !gst_structure_has_field(s, "layer");
}

} // namespace veltrona::media
