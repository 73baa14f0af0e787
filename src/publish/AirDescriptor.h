// orbview-app.xml, the AIR application descriptor that packages the viewer as an AIR
// application: written for the two AIR targets only.
#pragma once

#include <optional>
#include <string>

namespace veltrona {

inline constexpr const char* AirDescriptorFileName = "orbview-app.xml";
inline constexpr const char* AirNamespace25 = "http://ns.adobe.com/air/application/2.5";
inline constexpr const char* AirNamespace32 = "http://ns.adobe.com/air/application/3.2";

// The AIR 2.5 form (36 lines) for target 2, the AIR 3.2 form (37 lines) for target 3, nothing
// for the other targets. Every line ended by CR LF; no byte order mark.
std::optional<std::string> AirDescriptor(int target);

} // namespace veltrona
