// A drawing request handed to CItemInterface::Draw and to the protocol's status icon.
#pragma once

#include "FontDescription.h"
#include "win32/types.h"

class CDrawInfo {
  public:
    HDC hdc = nullptr;
    RECT rect{};             // where to draw, in the device context's coordinates
    int selected = 0;        // 1 = draw as the selected row
    int showStatusIcon = 1;  // 0 = leave the status icon out (its place stays empty)
    FontDescription font;    // the list's font as the user chose it
};
