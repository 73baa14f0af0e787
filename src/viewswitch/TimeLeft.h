// How long a conversion still takes, told from how far it is after how long: for the progress a
// user watches while a 5.7K movie becomes the HTML5 page's. Plain C++.
#pragma once

#include <string>

namespace veltrona::html5 {

// "45%, about 1 min 20 s left"; just the share until the estimate is steady (the first percent
// and the first two seconds).
std::string ProgressText(double fraction, double elapsedSeconds);

} // namespace veltrona::html5
