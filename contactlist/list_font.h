// The contact list's own font, used to measure the row height and by the painter.
#pragma once

#include "CString.h"
#include "win32/types.h"

namespace nuv {

inline constexpr int kMinRowHeight = 18;

HFONT CreateListFont(const CString& face, int size);

// The height of every row for that font: its text height, but never below 18 pixels.
int MeasureRowHeight(const CString& face, int size);

}  // namespace nuv
