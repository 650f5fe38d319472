// The font every DC starts with (stock SYSTEM_FONT) and the size a height of 0 asks for.
#pragma once

#include "win32/gdi.h"

namespace platform::gdi {

LOGFONTW SystemFontRequest();  // 9 points of the device's sans-serif face at the display dpi

}  // namespace platform::gdi
