#pragma once

#include <zel/platform/ui/TCheckBox.h>

namespace zel {

// A check box's state as Qt holds it, and back.
Qt::CheckState ToQtCheckState(TCheckBoxState state);
TCheckBoxState FromQtCheckState(Qt::CheckState state);

} // namespace zel
