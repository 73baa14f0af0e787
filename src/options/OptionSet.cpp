/*
 * Builds the option set used at start-up, and the one that "Options by default" produces by
 * copying start values for the rows whose reset rule is ToStart.
 */
#include "OptionSet.h"

#include "OptionTable.h"

namespace veltrona {

OptionSet StartOptions(const std::string& currentFolder) {
    OptionSet o;
    o.loadDir = currentFolder;
    o.saveDir = currentFolder;
    return o;
}

OptionSet OptionsByDefault(const OptionSet& current) {
    const OptionSet start; // the defaults are the start values
    OptionSet o = current;
    for (const OptionRow& row : OptionRows())
        if (row.reset == OnReset::ToStart)
            CopyOption(row, start, o);
    return o;
}

} // namespace veltrona
