// The values of a published config.xml, read with the rules of both viewers (orbview.swf and
// orbview.js): a missing, empty or malformed element keeps its default, numbers are held inside
// what a viewer can show, and the movie is only ever a file name beside the page.
#pragma once

#include "options/ItemLists.h"

#include <string>
#include <string_view>

namespace veltrona::html5 {

struct ConfigValues {
    bool smooth = false;
    std::string movie; // file name only; empty when none is named
    double fov = 120;
    double yaw = 0;
    double pitch = 0;
    double tilt = 90;
    bool controls = true;
    double volume = 50;            // 0..100
    unsigned stageColor = 0;       // 0xRRGGBB
    double bufferStart = 30;       // seconds, at least 0.1
    double bufferPlay = 30;        // seconds, at least 0.1
    int viewMode = 0;              // 0 Classic, 1 Black Areas
    int panningMode = 0;           // 0 Classic, 1 Half Area
    double balance = 0;            // 0..100
    double zoomMax = StartZoomMax; // 40..160
};

// Smallest vertical field of view the zoom reaches, and the largest zoom limit accepted.
inline constexpr double MinFov = 40;
inline constexpr double MaxZoomLimit = 160;

// Reads the text of config.xml (with or without its byte order mark). The first occurrence of
// each element counts; entities are decoded.
ConfigValues ReadConfigValues(std::string_view text);

// The last part of a path given in config.xml ("/" or "\" separated, blanks trimmed); "." and
// ".." give an empty name.
std::string MovieFileName(std::string_view text);

} // namespace veltrona::html5
