// The GDI objects that drawing rows keeps from one row to the next. A list draws all its rows
// with a handful of fonts, colours and status icons, and making and freeing them for every
// row costs more than drawing the row. Each thread keeps its own, let go when it ends.
#pragma once

#include "ContactStatus.h"
#include "FontDescription.h"
#include "win32/types.h"

namespace protocol {

// Kept by the cache: the caller neither deletes them nor leaves them selected.
HFONT RowFont(const FontDescription& font, FontWeight weight);
HBRUSH RowBrush(COLORREF color);

// DrawStatusIcon over a square of `background`: drawn once for each status, size and
// background, and copied after that.
void DrawRowStatusIcon(HDC hdc, int x, int y, int size, ContactStatus status, COLORREF background);

}  // namespace protocol
