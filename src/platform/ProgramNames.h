// The names by which the programs of the publisher's folder find one another.
#pragma once

namespace veltrona::platform {

// The desktop program; its options file is named after it.
inline constexpr const char* DesktopProgramName = "veltrona-publisher";
// The command-line publisher.
inline constexpr const char* PublishProgramName = "veltrona-publish";

// The Flash/Html5 redirect utility, and the exact title of its main window, by which the
// desktop program finds a running copy.
inline constexpr const char* RedirectUtilityProgramName = "viewswitch";
inline constexpr const char* RedirectUtilityTitle = "Veltrona Flash - Html5 WebGl Selector Utility";

} // namespace veltrona::platform
