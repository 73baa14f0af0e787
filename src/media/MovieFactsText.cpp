/*
 * Builds the information box's text from MovieFacts: one line per fact, with "unknown" or "none"
 * where a value is missing, and a 360° layout line when the picture is marked. A verdict on
 * playback in Flash Player, AIR and the Flash emulator comes last. A 360° refusal ends the text
 * before the verdict, and only playable movies get the phone-width note.
 */
#include "MovieFactsText.h"

#include <cmath>
#include <cstdio>

namespace veltrona {

namespace {

// Rounds to whole seconds and shows hours only from an hour on: 59.6 gives "1:00" and 3725 gives
// "1:02:05".
std::string Clock(double seconds) {
    const long total = std::lround(seconds);
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60,
                      total % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

// Rates within 0.005 of a whole number lose their decimals: 25.001 gives "25", while 29.97 stays
// "29.97".
std::string Rate(double fps) {
    char text[32];
    std::snprintf(text, sizeof text, std::abs(fps - std::round(fps)) < 0.005 ? "%.0f" : "%.2f",
                  fps);
    return text;
}

} // namespace

std::string MovieFactsText(const Outcome<MovieFacts>& facts, const std::string& fileName) {
    // For a failure, only the file name and the reason are shown.
    if (!facts)
        return "The facts of this movie cannot be read:\n" + fileName + "\n\n" +
               facts.failure().reason();
    const MovieFacts& f = *facts;
    std::string t = fileName + "\n\n";
    t += "Container: " + (f.container.empty() ? std::string("unknown") : f.container) + "\n";
    t += "Video: " + f.videoCodec + "\n";
    t += "Frame size: " + std::to_string(f.width) + " x " + std::to_string(f.height) + " pixels\n";
    t += "Frame rate: " +
         (f.frameRate > 0 ? Rate(f.frameRate) + " frames per second" : std::string("unknown")) +
         "\n";
    t +=
        "Duration: " + (f.durationSeconds > 0 ? Clock(f.durationSeconds) : std::string("unknown")) +
        "\n";
    t += "Sound: " + (f.soundCodec.empty() ? std::string("none") : f.soundCodec) + "\n";
    const moviefile::SphericalVideo& sphere = f.spherical;
    if (sphere.projection != moviefile::Projection::NotMarked ||
        sphere.stereo != moviefile::StereoLayout::Mono) {
        t += "360° layout: " + moviefile::ProjectionWords(sphere.projection) + ", " +
             moviefile::StereoWords(sphere.stereo);
        if (sphere.stereo != moviefile::StereoLayout::Mono)
            t += " (one eye is shown)";
        t += "\n";
    }
    // A refused 360° layout ends the text with the refusal, so no play verdict follows.
    if (const std::string refusal = moviefile::SphericalRefusal(sphere); !refusal.empty())
        return t + "\n" + refusal;
    if (const std::string warning = moviefile::SphericalWarning(sphere, f.width, f.height);
        !warning.empty())
        t += warning + "\n";

    t += "\nIn the published page:\n";
    const bool flv = f.container == "FLV";
    const bool mp4Family = f.container == "F4V" || f.container == "MP4";
    // Playing needs both a Flash codec and an FLV or MP4-family container. When the codec is a
    // Flash one, the container is what the message blames.
    if (!f.flashVideo || (!flv && !mp4Family)) {
        t += "Flash Player, AIR and the Flash emulator: will not play (";
        t += f.flashVideo ? "the container" : "the video codec";
        t += " is not one Flash plays).";
        return t;
    }
    t += "Flash Player and AIR: plays.\n";
    // The emulator reads FLV itself; an F4V or MP4 plays there only through the FLV copy that
    // publishing makes.
    if (flv)
        t += "Flash emulator: plays.";
    else
        t += "Flash emulator: only with \"Include the Flash emulator in the page\" on, which "
             "publishes an FLV copy of it.";
    // Reached only for playable movies, because the refusal branch has already returned.
    if (f.width > PhoneMaxWidth)
        t += "\nWider than " + std::to_string(PhoneMaxWidth) + " pixels: phones may not show it.";
    return t;
}

} // namespace veltrona
