// The captions of the main window's options column that the short help window shows again
// beside their explanations: one text each, for both windows.
#pragma once

namespace veltrona::captions {

inline constexpr const char* WindowSize = "  Window Size";
inline constexpr const char* Zoom = "  Zoom value ";
inline constexpr const char* Yaw = "  Yaw value ";
inline constexpr const char* Pitch = "  Pitch value";
inline constexpr const char* VerticalLimit = "  Vertical angle limit";
inline constexpr const char* AudioVolume = "  Audio Volume ";
inline constexpr const char* HtmlBgColor = "  Html BGColor";
inline constexpr const char* HtmlTitle = "  Html <TITLE>";
inline constexpr const char* Buffering = "  Buffering time";

} // namespace veltrona::captions
