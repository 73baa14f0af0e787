// config.xml, which the viewer reads at start: the movie to play and the start view, sound,
// colours, buffering and modes.
#pragma once

#include "PublishValues.h"
#include "options/OptionSet.h"

#include <string>

namespace veltrona {

inline constexpr const char* ViewerConfigFileName = "config.xml";

// The whole file: the UTF-8 byte order mark, then 20 lines ended by CR LF. Every value is
// XML-escaped, so a movie named "Rock & Roll.flv" keeps the file well-formed.
std::string ConfigXml(const OptionSet& options, const PublishValues& values);

// The buffering time in milliseconds as config.xml writes it: 1000 times the seconds of the
// field, rounded to a whole number; a result below 1 is written as 100.
std::string BufferingMilliseconds(const std::string& bufferingField);

// The text with "&", "<" and ">" replaced by their XML entities.
std::string EscapeXmlText(const std::string& text);

} // namespace veltrona
