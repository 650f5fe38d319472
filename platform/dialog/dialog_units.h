// Dialog units: a quarter of the dialog font's average character width across, an eighth
// of its height down.
#pragma once

#include "win32/types.h"

namespace platform::dialog {

struct BaseUnits {
    int x = 4;
    int y = 8;
};

BaseUnits BaseUnitsOf(HFONT font);
RECT ToPixels(const BaseUnits& units, int x, int y, int cx, int cy);

}  // namespace platform::dialog
