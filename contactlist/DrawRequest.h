// Hands one row to an item's own drawing.
#pragma once

#include "CDrawInfo.h"
#include "FontDescription.h"
#include "win32/types.h"

namespace nuv {

template <typename Item>
void DrawItemRow(Item& item, HDC dc, const RECT& rect, bool selected, bool showStatusIcon,
                 const FontDescription& font) {
    CDrawInfo info;
    info.hdc = dc;
    info.rect = rect;
    info.selected = selected ? 1 : 0;
    info.showStatusIcon = showStatusIcon ? 1 : 0;
    info.font = font;
    item.Draw(&info);
}

}  // namespace nuv
