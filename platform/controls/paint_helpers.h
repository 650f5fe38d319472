// Small drawing helpers shared by the shell's windows and the standard controls; each
// creates and deletes its own GDI objects.
#pragma once

#include "win32/types.h"

namespace platform::controls {

void FillSolid(HDC dc, const RECT& rect, COLORREF color);
// A frame `width` pixels wide just inside `rect`.
void DrawFrame(HDC dc, const RECT& rect, COLORREF color, int width);
// A check mark centred in `box`.
void DrawCheckMark(HDC dc, const RECT& box, COLORREF color);
// A small solid triangle centred in `box`, pointing right or down.
enum class ArrowDirection { Right, Down };
void DrawArrow(HDC dc, const RECT& box, ArrowDirection direction, COLORREF color);

}  // namespace platform::controls
