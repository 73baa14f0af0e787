// The end of veltrona-publish's --help: the tags that --set takes, read off the option table that
// the options file is written by, so that the list never differs from the file.
#pragma once

#include <QString>

namespace veltrona {

// "Tags for --set ..." and a line a tag: its start value and the file's own note on it.
QString OptionTagsHelp();

} // namespace veltrona
