// The maker's web address and support mailbox, as the About box shows and opens them.
#pragma once

namespace veltrona {

inline constexpr char MakerWebAddress[] = "https://www.veltrona.com";
inline constexpr char SupportMailAddress[] = "support@veltrona.com";

} // namespace veltrona
