#include "Publishing.h"

#include "MainWindow.h"

namespace veltrona {

void Publish(MainWindow&, int) {}

} // namespace veltrona
