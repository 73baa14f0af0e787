#include "AboutBox.h"

namespace veltrona {

void ShowAbout(QWidget*, const QCursor&) {}

} // namespace veltrona
