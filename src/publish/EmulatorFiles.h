// The Flash emulator that a publish can put beside the page, so that the page plays in browsers
// without Flash: the Ruffle emulator's self-hosted files, in a folder of their own.
#pragma once

namespace veltrona {

// The folder beside the page, and beside the programs, that holds the emulator's files.
inline constexpr const char* EmulatorFolderName = "ruffle";

// What the page loads, relative to the page: first the settings it gives the emulator (the
// movie starts by itself; none of the emulator's pop-ups over the viewer), then the emulator.
inline constexpr const char* EmulatorSettingsPath = "ruffle/page-settings.js";
inline constexpr const char* EmulatorScriptPath = "ruffle/ruffle.js";

// The badge the page shows where the emulator cannot start, relative to the page: from the
// folder, so that a visitor's browser asks no other site for it.
inline constexpr const char* EmulatorBadgePath = "ruffle/flash-player-badge.svg";

} // namespace veltrona
