// Where the published page sends a visitor whose browser cannot play the viewer: a Flash runtime
// that works in today's browsers, and the badge image that links to it.
#pragma once

namespace veltrona {

inline constexpr const char* FlashRuntimeDownloadPage = "https://ruffle.rs/downloads";
inline constexpr const char* FlashRuntimeBadgeImage = "https://ruffle.rs/assets/logo.svg";

} // namespace veltrona
