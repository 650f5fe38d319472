// The font the shell draws menus, soft keys and toolbars with, sized for the screen's dpi.
#pragma once

#include "win32/types.h"

namespace platform::controls {

// Tahoma at `points` on the screen; the caller deletes it.
HFONT CreateShellFont(int points, bool bold);
// The line height of `font` (the system font for nullptr) on the screen.
int FontHeight(HFONT font);
// The screen's dots per inch (96, or 192 on the high-density screen).
int ScreenDpi();
// `pixels` at 96 dpi scaled to the screen.
int ScaleToScreen(int pixels);

}  // namespace platform::controls
