// The five steps of a publish: shown in the main window and at the top of the short help window.
#pragma once

namespace veltrona {

inline constexpr const char* InstructionText = " 1. Select any FLV/F4V movie \r"
                                               " 2. Choose necessary options \r"
                                               " 3. Add any text and URL \r"
                                               " 4. Press the button \"Publish FLV/F4V\"\r"
                                               " 5. Set all output files to your Web page";

} // namespace veltrona
