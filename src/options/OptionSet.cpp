#include "OptionSet.h"

namespace veltrona {

OptionSet StartOptions(const std::string& currentFolder) {
    OptionSet o;
    o.loadDir = currentFolder;
    o.saveDir = currentFolder;
    return o;
}

OptionSet OptionsByDefault(const OptionSet& current) {
    OptionSet o; // the defaults are the start values of every listed option
    o.htmlCustomSize = current.htmlCustomSize;
    o.customWidth = current.customWidth;
    o.customHeight = current.customHeight;
    o.manualLimit = current.manualLimit;
    o.includeEmulator = current.includeEmulator;
    o.tooltipHelp = current.tooltipHelp;
    o.zoomMax = current.zoomMax;
    o.loadDir = current.loadDir;
    o.saveDir = current.saveDir;
    return o;
}

} // namespace veltrona
