// The drawn vertical scroll bar of WS_VSCROLL windows: layout, drawing and taps.
#pragma once

#include "user/desktop.h"
#include "user/window_state.h"

namespace platform::user {

struct ScrollBarLayout {  // window coordinates
    RECT bar;
    RECT upArrow;
    RECT downArrow;
    RECT track;  // between the arrows
    RECT thumb;  // empty when the range allows no scrolling
};

ScrollBarLayout ScrollBarLayoutLocked(const Window& window);
void DrawScrollBar(HDC windowDc, const ScrollBarLayout& layout, const ScrollState& state,
                   bool enabled);
// Highest position the thumb can reach: max - (page - 1).
int MaxScrollPos(const ScrollState& state);

// A tap that started on a scroll bar is followed here until it ends. `windowPoint` is in
// the window's coordinates. Returns false when the pointer is not the scroll bar's.
bool HandleScrollBarPointer(HWND hwnd, PointerAction action, POINT windowPoint);
// Moves or ends the drag that began on a scroll bar; false when there is none.
bool ContinueScrollBarPointer(PointerAction action, POINT screen);

}  // namespace platform::user
