// How a 360° movie lays its picture out, as cameras and editors mark it in an MP4's video track:
// the projection (equirectangular, cube map ...) and the stereo layout (one eye, or two eyes one
// above the other or side by side). Two markings exist: the older XMP packet in a "uuid" box of
// the track (GSpherical:ProjectionType, GSpherical:StereoMode) and the newer "sv3d" and "st3d"
// boxes inside the video's sample entry. Plain functions over bytes.
#pragma once

#include "IsoBoxes.h"

#include <string>
#include <string_view>

namespace veltrona::moviefile {

enum class Projection {
    NotMarked,          // the movie carries no spherical marking
    Equirectangular,    // the viewers' own layout
    Cylindrical,        // a cylindrical panorama: the viewers show it as it is
    CubeMap,            // six faces of a cube
    EquiAngularCubeMap, // six faces with equal angles per pixel
    Mesh,               // a projection given by a mesh of its own
    Other,              // a marking this program does not know
};

enum class StereoLayout {
    Mono,
    TopBottom, // left eye above, right eye below
    LeftRight, // left eye on the left, right eye on the right
};

struct SphericalVideo {
    Projection projection = Projection::NotMarked;
    StereoLayout stereo = StereoLayout::Mono;
};

// The marking of the first video track of an MP4's movie index (the payload of its "moov" box);
// the newer boxes win over the older packet where both are present.
SphericalVideo ReadSphericalVideo(std::string_view moov);

// The marking of an MP4 file of fileSize bytes, read through read; unmarked for a file that is
// not an MP4 or whose index cannot be read.
SphericalVideo ReadSphericalVideoOfFile(const ReadAt& read, uint64_t fileSize);

// Words for the facts: "equirectangular", "cube map", "top-bottom stereo" ...
std::string ProjectionWords(Projection projection);
std::string StereoWords(StereoLayout stereo);

// The picture of one eye: the whole frame of a mono movie, half of a stereo one.
struct EyeSize {
    int width = 0;
    int height = 0;
};
EyeSize OneEye(StereoLayout stereo, int width, int height);
// The picture players are given of a frame of width x height: one eye, scaled down (never up) to
// fit maxWidth x maxHeight, in even sizes (4:2:0 pictures halve both for their colour); the
// frame's own size when it needs neither, and 0 by 0 for a frame of no size.
EyeSize FittedEye(StereoLayout stereo, int width, int height, int maxWidth, int maxHeight);

// Why a movie cannot be published, in plain words; empty when it can. The viewers draw an
// equirectangular or cylindrical picture only.
std::string SphericalRefusal(const SphericalVideo& video);

// A warning for a movie the viewers would show distorted: an equirectangular picture whose eye
// is not twice as wide as high, or an unmarked one narrower than that. Empty when there is
// nothing to say; a cylindrical panorama (marked, or unmarked and wider than 2:1) is shown as
// it is.
std::string SphericalWarning(const SphericalVideo& video, int width, int height);

} // namespace veltrona::moviefile
