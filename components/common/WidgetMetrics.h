// Sizes of the widgets on this screen: they are designed for the 96-dpi screen and scaled
// to the one they run on (192 dpi on the high-density screen).
#pragma once

#include "win32/types.h"

int ScreenDpi();
// `pixels` at 96 dpi on this screen.
int ScaleForScreen(int pixels);
// The character height in pixels (a negative logical-font height) of `points` on this screen.
int PointsToFontHeight(int points);
// The height of a line of text in `font` on this screen.
int FontLineHeight(HFONT font);
