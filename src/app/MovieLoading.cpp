#include "MovieLoading.h"

#include "MainWindow.h"

namespace veltrona {

void LoadMovie(MainWindow&) {}

} // namespace veltrona
