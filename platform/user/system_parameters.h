// Sizes that follow the display's density, and the work area below the navigation bar.
#pragma once

#include "win32/types.h"

namespace platform::user {

// `pixels` at 96 dpi, scaled to the display's density.
int ScaledToDisplay(int pixels);
RECT WorkArea();
RECT ScreenRect();

}  // namespace platform::user
