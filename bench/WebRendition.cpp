// Makes the HTML5 page's movie of any movie the way viewswitch does (H.264 High 8-bit 4:2:0,
// one eye, at most 4096 x 2048), for bench/convert to time against ffmpeg on the same file.
// Usage: bench-web-rendition SOURCE TARGET.mp4
#include "viewswitch/MovieForm.h"
#include "viewswitch/SiteSurvey.h"

#include <QString>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench-web-rendition SOURCE TARGET.mp4\n");
        return 2;
    }
    const veltrona::html5::MovieHead head =
        veltrona::html5::ReadMovieHead(QString::fromLocal8Bit(argv[1]));
    const veltrona::media::PictureChange picture = veltrona::html5::WebPicture(head);
    std::fprintf(stderr, "bench-web-rendition: %dx%d to %dx%d\n", head.width, head.height,
                 picture.width, picture.height);
    veltrona::media::ConversionRequest request;
    request.source = argv[1];
    request.target = argv[2];
    request.container = veltrona::media::MovieContainer::Mp4;
    request.video = veltrona::media::VideoHandling::EncodeH264;
    const veltrona::Done done = veltrona::media::ConvertMovie(request, nullptr, picture);
    if (!done) {
        std::fprintf(stderr, "bench-web-rendition: %s\n", done.failure().reason().c_str());
        return 1;
    }
    return 0;
}
