// Makes the FLV rendition of an F4V movie the way a publish for the Flash emulator does, for
// bench/publish to time against cp of the same file.
// Usage: bench-movie-rendition SOURCE.f4v TARGET.flv
#include "media/MovieConversion.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench-movie-rendition SOURCE.f4v TARGET.flv\n");
        return 2;
    }
    const veltrona::media::ConversionRequest request{argv[1], argv[2],
                                                     veltrona::media::MovieContainer::Flv,
                                                     veltrona::media::VideoHandling::Copy};
    const veltrona::Done done = veltrona::media::ConvertMovie(request, nullptr);
    if (!done) {
        std::fprintf(stderr, "bench-movie-rendition: %s\n", done.failure().reason().c_str());
        return 1;
    }
    return 0;
}
