// Repackages a movie the way the product does, for bench/publish to time against cp of the same
// file: an F4V into the FLV rendition of a publish for the Flash emulator, an FLV into the MP4 of
// viewswitch's HTML5 page (the target's name says which).
// Usage: bench-movie-rendition SOURCE TARGET.flv|TARGET.mp4
#include "media/MovieConversion.h"

#include <cstdio>
#include <string_view>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench-movie-rendition SOURCE TARGET.flv|TARGET.mp4\n");
        return 2;
    }
    const std::string_view target = argv[2];
    const bool mp4 = target.size() > 4 && target.substr(target.size() - 4) == ".mp4";
    const veltrona::media::ConversionRequest request{argv[1], argv[2],
                                                     mp4 ? veltrona::media::MovieContainer::Mp4
                                                         : veltrona::media::MovieContainer::Flv,
                                                     veltrona::media::VideoHandling::Copy};
    const veltrona::Done done = veltrona::media::ConvertMovie(request, nullptr);
    if (!done) {
        std::fprintf(stderr, "bench-movie-rendition: %s\n", done.failure().reason().c_str());
        return 1;
    }
    return 0;
}
