#include "ShortHelp.h"

namespace veltrona {

void ShowShortHelp(QWidget*) {}

} // namespace veltrona
