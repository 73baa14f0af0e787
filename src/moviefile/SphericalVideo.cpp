/*
 * Reads a 360° marking from the bytes of an MP4's movie index, and turns a marking into words,
 * refusals and warnings. ReadSphericalVideo takes the first track whose handler is "vide". It
 * applies any XMP packet in that track's "uuid" boxes first, then the "st3d" and "sv3d" boxes of
 * its first sample entry, so the newer boxes overwrite what the packet set. OneEye and FittedEye
 * size one eye of a frame for players. SphericalRefusal and SphericalWarning build text for the
 * user, and the warning calls the refusal so that refused projections get only the refusal's text.
 */
#include "SphericalVideo.h"

#include <algorithm>
#include <cctype>

namespace veltrona::moviefile {

namespace {

// The identifier of the "uuid" box that holds the older XMP marking.
const std::string_view
    SphericalUuid("\xFF\xCC\x82\x63\xF8\x55\x4A\x93\x88\x14\x58\x7A\x02\x52\x1F\xDD", 16);

// A visual sample entry's own fields take 78 bytes; its child boxes follow.
constexpr size_t VisualEntryFields = 78;

// The value of a GSpherical property, written as an element (<GSpherical:Key>value</...>) or as
// an attribute (GSpherical:Key="value"): letters and digits only, lower case, so that
// "Equi-Angular Cubemap" reads "equiangularcubemap". Empty when the packet does not say.
std::string XmpValue(std::string_view xml, std::string_view key) {
    // Each place the prefixed name occurs is tried in turn. One followed by neither '>' nor '='
    // with a quoted value is passed over, and the search resumes after it; this covers a longer
    // key that begins with the same name and an unquoted attribute.
    const std::string name = "GSpherical:" + std::string(key);
    size_t at = xml.find(name);
    while (at != std::string_view::npos) {
        size_t i = at + name.size();
        while (i < xml.size() && std::isspace(static_cast<unsigned char>(xml[i])))
            ++i;
        size_t end = std::string_view::npos;
        if (i < xml.size() && xml[i] == '>') {
            ++i;
            // In element form the value runs to the next '<':
            // <GSpherical:StereoMode>top-bottom</GSpherical:StereoMode> gives "topbottom". With no
            // '<' after it, end stays npos and the next occurrence is tried.
            end = xml.find('<', i);
        } else if (i < xml.size() && xml[i] == '=') {
            ++i;
            while (i < xml.size() && std::isspace(static_cast<unsigned char>(xml[i])))
                ++i;
            if (i < xml.size() && (xml[i] == '"' || xml[i] == '\'')) {
                const char quote = xml[i++];
                // The value ends at the matching quote, so a single-quoted value may hold double
                // quotes and the other way round; an unclosed quote leaves end at npos.
                end = xml.find(quote, i);
            }
        }
        if (end != std::string_view::npos) {
            std::string value;
            // Only letters and digits are kept, lowered, so "Top-Bottom" and "top bottom" both
            // compare equal to "topbottom".
            for (const char c : xml.substr(i, end - i))
                if (std::isalnum(static_cast<unsigned char>(c)))
                    value += char(std::tolower(static_cast<unsigned char>(c)));
            return value;
        }
        at = xml.find(name, at + name.size());
    }
    return {};
}

void ReadXmp(std::string_view uuid, SphericalVideo& video) {
    // Only a uuid payload that begins with the 16-byte identifier is read; everything after the
    // identifier is taken as the XML text.
    if (uuid.size() < SphericalUuid.size() || uuid.substr(0, SphericalUuid.size()) != SphericalUuid)
        return;
    const std::string_view xml = uuid.substr(SphericalUuid.size());
    const std::string projection = XmpValue(xml, "ProjectionType");
    // A named projection wins. A packet that names none but says GSpherical:Spherical is true
    // counts as equirectangular, and one that says neither leaves the projection as it was.
    if (!projection.empty())
        video.projection = projection == "equirectangular" ? Projection::Equirectangular
                           : projection == "cylindrical"   ? Projection::Cylindrical
                           : projection == "cubemap" || projection == "cube" ? Projection::CubeMap
                           : projection == "equiangularcubemap" || projection == "eac"
                               ? Projection::EquiAngularCubeMap
                           : projection == "mesh" ? Projection::Mesh
                                                  : Projection::Other;
    else if (XmpValue(xml, "Spherical") == "true")
        video.projection = Projection::Equirectangular;
    const std::string stereo = XmpValue(xml, "StereoMode");
    // Stereo is always assigned here, so a recognised packet with no StereoMode sets Mono.
    video.stereo = stereo == "topbottom"   ? StereoLayout::TopBottom
                   : stereo == "leftright" ? StereoLayout::LeftRight
                                           : StereoLayout::Mono;
}

// The newer boxes among the children of the video's sample entry.
void ReadSampleEntryBoxes(std::string_view children, SphericalVideo& video) {
    EachBox(children, [&](const std::string& type, std::string_view payload) {
        // The stereo mode is the byte after the four of version and flags: 1 is top-bottom, 2 is
        // left-right, and any other value is mono. A payload under five bytes is skipped.
        if (type == "st3d" && payload.size() >= 5) {
            switch (static_cast<unsigned char>(payload[4])) {
            case 1:
                video.stereo = StereoLayout::TopBottom;
                break;
            case 2:
                video.stereo = StereoLayout::LeftRight;
                break;
            default:
                video.stereo = StereoLayout::Mono;
                break;
            }
        } else if (type == "sv3d") {
            const std::optional<std::string_view> proj = ChildBox(payload, "proj");
            if (!proj)
                return;
            // Once a "proj" box is present the marking becomes Other, and only a known child box
            // turns it into a projection; an "sv3d" without "proj" leaves the projection
            // untouched.
            video.projection = Projection::Other;
            EachBox(*proj, [&](const std::string& p, std::string_view) {
                if (p == "equi")
                    video.projection = Projection::Equirectangular;
                else if (p == "cbmp")
                    video.projection = Projection::CubeMap;
                else if (p == "mshp")
                    video.projection = Projection::Mesh;
            });
        }
    });
}

} // namespace

SphericalVideo ReadSphericalVideo(std::string_view moov) {
    SphericalVideo video;
    bool found = false;
    EachBox(moov, [&](const std::string& type, std::string_view trak) {
        // Only the first video track is read: found stops later tracks even when this one has no
        // usable sample entry.
        if (type != "trak" || found)
            return;
        const std::optional<std::string_view> mdia = ChildBox(trak, "mdia");
        const std::optional<std::string_view> hdlr = mdia ? ChildBox(*mdia, "hdlr") : std::nullopt;
        // The handler type lies at byte 8 of the "hdlr" payload, after four bytes of version and
        // flags and four predefined bytes.
        if (!hdlr || hdlr->size() < 12 || hdlr->substr(8, 4) != "vide")
            return;
        found = true;
        // The track's "uuid" children are read before the sample entry, so the entry's boxes
        // override the packet where both speak.
        EachBox(trak, [&](const std::string& t, std::string_view payload) {
            if (t == "uuid")
                ReadXmp(payload, video);
        });
        const std::optional<std::string_view> minf = ChildBox(*mdia, "minf");
        const std::optional<std::string_view> stbl = minf ? ChildBox(*minf, "stbl") : std::nullopt;
        const std::optional<std::string_view> stsd = stbl ? ChildBox(*stbl, "stsd") : std::nullopt;
        if (!stsd || stsd->size() < 8)
            return;
        // The "stsd" payload starts with four bytes of version and flags and four of entry count;
        // only the first entry is examined.
        const std::string_view entries = stsd->substr(8);
        const BoxHeader entry = ReadBoxHeader(entries, entries.size());
        // An entry too short to hold its 78 bytes of fields, or one claiming more bytes than
        // remain, is passed over.
        if (entry.size < entry.headerSize + VisualEntryFields || entry.size > entries.size())
            return;
        ReadSampleEntryBoxes(
            entries.substr(size_t(entry.headerSize + VisualEntryFields),
                           size_t(entry.size - entry.headerSize - VisualEntryFields)),
            video);
    });
    return video;
}

SphericalVideo ReadSphericalVideoOfFile(const ReadAt& read, uint64_t fileSize) {
    const std::optional<std::string> moov = ReadMovieIndex(read, fileSize);
    // A file whose index cannot be read gives the default: not marked, and mono.
    return moov ? ReadSphericalVideo(*moov) : SphericalVideo{};
}

std::string ProjectionWords(Projection projection) {
    switch (projection) {
    case Projection::NotMarked:
        return "not marked";
    case Projection::Equirectangular:
        return "equirectangular";
    case Projection::Cylindrical:
        return "cylindrical";
    case Projection::CubeMap:
        return "cube map";
    case Projection::EquiAngularCubeMap:
        return "equi-angular cube map";
    case Projection::Mesh:
        return "mesh";
    case Projection::Other:
        break;
    }
    // Other ends here as "unknown", as would any value outside the enumeration.
    return "unknown";
}

std::string StereoWords(StereoLayout stereo) {
    switch (stereo) {
    case StereoLayout::Mono:
        return "mono";
    case StereoLayout::TopBottom:
        return "top-bottom stereo";
    case StereoLayout::LeftRight:
        return "left-right stereo";
    }
    // A value outside the enumeration reads as mono.
    return "mono";
}

EyeSize OneEye(StereoLayout stereo, int width, int height) {
    switch (stereo) {
    case StereoLayout::TopBottom:
        // Integer halving drops an odd row: a 1920 x 2161 top-bottom frame gives a 1920 x 1080
        // eye.
        return {width, height / 2};
    case StereoLayout::LeftRight:
        return {width / 2, height};
    case StereoLayout::Mono:
        break;
    }
    return {width, height};
}

EyeSize FittedEye(StereoLayout stereo, int width, int height, int maxWidth, int maxHeight) {
    if (width <= 0 || height <= 0)
        return {};
    const EyeSize eye = OneEye(stereo, width, height);
    // The smaller ratio governs and 1.0 caps it, so the picture is never enlarged. A top-bottom
    // 3840 x 3840 frame has a 3840 x 1920 eye; fitting it into 1920 x 1080 gives min(1, 0.5,
    // 0.5625) = 0.5.
    const double scale =
        std::min({1.0, double(maxWidth) / eye.width, double(maxHeight) / eye.height});
    // Only a mono frame that already fits is returned at its own, possibly odd, size; a stereo eye
    // always goes through the rounding below.
    if (scale >= 1.0 && eye.width == width && eye.height == height)
        return eye;
    // The size is truncated, rounded down to even, and kept at least 2. The 0.5 above yields 1920
    // x 960, and a 1081-row eye that needs no scaling becomes 1080.
    return {std::max(2, int(eye.width * scale) / 2 * 2),
            std::max(2, int(eye.height * scale) / 2 * 2)};
}

std::string SphericalRefusal(const SphericalVideo& video) {
    switch (video.projection) {
    case Projection::CubeMap:
    case Projection::EquiAngularCubeMap:
    case Projection::Mesh:
    case Projection::Other:
        return "This movie is marked as a " + ProjectionWords(video.projection) +
               " projection; the viewers show equirectangular and cylindrical movies only. "
               "Export it from the camera's program as equirectangular (2:1) and load that.";
    case Projection::NotMarked:
    case Projection::Equirectangular:
    case Projection::Cylindrical:
        break;
    }
    return {};
}

std::string SphericalWarning(const SphericalVideo& video, int width, int height) {
    // A refused projection already has its own text, and a cylindrical picture is shown as it is,
    // so neither gets a warning.
    if (video.projection == Projection::Cylindrical || !SphericalRefusal(video).empty())
        return {};
    const EyeSize eye = OneEye(video.stereo, width, height);
    // An exact 2:1 eye, such as 3840 x 1920, needs no warning, and neither does a size of zero or
    // less.
    if (eye.width <= 0 || eye.height <= 0 || eye.width == 2 * eye.height)
        return {};
    // An unmarked picture wider than 2:1 is a cylindrical panorama, which the viewers show as
    // such.
    if (video.projection == Projection::NotMarked && eye.width > 2 * eye.height)
        return {};
    // A marked equirectangular mono 1920 x 1080 movie reads "The picture is 1920 x 1080, not 2:1
    // ...", and an unmarked one of that size gets the same text.
    return "The picture" + std::string(video.stereo == StereoLayout::Mono ? "" : " of one eye") +
           " is " + std::to_string(eye.width) + " x " + std::to_string(eye.height) +
           ", not 2:1: an equirectangular movie will look stretched in the viewers.";
}

} // namespace veltrona::moviefile
