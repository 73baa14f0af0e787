#include "Tooltips.h"

namespace veltrona {

void AttachTooltips(QWidget*) {}

void SetTooltipsActive(QWidget*, bool) {}

} // namespace veltrona
