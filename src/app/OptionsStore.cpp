#include "OptionsStore.h"

#include "MainWindow.h"

namespace veltrona {

void LoadOptions(MainWindow&) {}

void SaveOptions(const MainWindow&) {}

} // namespace veltrona
