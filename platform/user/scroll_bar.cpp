// The window's vertical scroll bar: its information, its look and its taps. A window
// without WS_VSCROLL gets the bar when its range allows scrolling and loses it when the
// range becomes empty, as standard scroll bars do.
#include "user/scroll_bar.h"

#include <algorithm>

#include "gdi/rect_math.h"
#include "user/messages.h"
#include "user/painting.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace platform::user {

namespace {

// Which part of the bar the pointer went down on; the drag keeps it until release.
enum class BarPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };

// The one drag in progress for all windows; a null hwnd means no drag.
struct Tracking {
    HWND hwnd = nullptr;
    BarPart part = BarPart::None;
    int grabOffset = 0;  // pointer y minus thumb top when the thumb was taken
};

// In this file it is read and written only while TheDesktop().mutex is held.
Tracking& CurrentTracking() {
    static Tracking tracking;
    return tracking;
}

int Height(const RECT& r) {
    return r.bottom - r.top;
}

// Scrolling needs more than one position and a page (0 meaning none) no larger than max - min.
// With min 0 and max 99, a page of 100 disallows scrolling and a page of 50 allows it.
bool RangeAllowsScrolling(const ScrollState& state) {
    return state.max > state.min &&
           (state.page == 0 || state.page <= static_cast<UINT>(state.max - state.min));
}

void FillWith(HDC hdc, const RECT& r, int colorIndex) {
    FillRect(hdc, &r, GetSysColorBrush(colorIndex));
}

// A one-pixel shadow frame around a face-colored interior.
void DrawButtonBox(HDC hdc, const RECT& r) {
    FillWith(hdc, r, COLOR_3DSHADOW);
    const RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    FillWith(hdc, inner, COLOR_BTNFACE);
}

// A small filled triangle, drawn row by row, pointing up or down.
void DrawArrow(HDC hdc, const RECT& box, bool up, bool enabled) {
    // The triangle has one row per unit of size, a quarter of the box width and at least 2. A
    // 16-wide box gets 4 rows, 2, 4, 6 and 8 pixels wide, centred on cx.
    const int size = std::max<int>(2, (box.right - box.left) / 4);
    const int cx = (box.left + box.right) / 2;
    const int top = (box.top + box.bottom - size) / 2;
    for (int row = 0; row < size; ++row) {
        const int half = up ? row : size - 1 - row;
        const RECT line{cx - half - 1, top + row, cx + half + 1, top + row + 1};
        FillWith(hdc, line, enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    }
}

// Arrows are tested first and the thumb before the track. The track counts only when a thumb
// exists, so a bar that cannot scroll answers None there.
BarPart PartAt(const ScrollBarLayout& layout, POINT p) {
    if (PtInRect(&layout.upArrow, p)) {
        return BarPart::LineUp;
    }
    if (PtInRect(&layout.downArrow, p)) {
        return BarPart::LineDown;
    }
    if (!gdi::IsEmptyArea(layout.thumb) && PtInRect(&layout.thumb, p)) {
        return BarPart::Thumb;
    }
    if (PtInRect(&layout.track, p) && !gdi::IsEmptyArea(layout.thumb)) {
        return p.y < layout.thumb.top ? BarPart::PageUp : BarPart::PageDown;
    }
    return BarPart::None;
}

// Thumb and None fall to SB_ENDSCROLL, but a press on them posts nothing.
WORD CodeOf(BarPart part) {
    switch (part) {
        case BarPart::LineUp:
            return SB_LINEUP;
        case BarPart::LineDown:
            return SB_LINEDOWN;
        case BarPart::PageUp:
            return SB_PAGEUP;
        case BarPart::PageDown:
            return SB_PAGEDOWN;
        default:
            return SB_ENDSCROLL;
    }
}

// The position goes in the high word as 16 bits. A larger value arrives truncated, and the full
// value stays in vscroll.trackPos.
void PostScroll(HWND hwnd, WORD code, int pos) {
    PostMessageW(hwnd, WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
}

// The position for a thumb whose top is dragged to `thumbTop`.
int PositionForThumbTop(const ScrollBarLayout& layout, const ScrollState& state, int thumbTop) {
    // travel is the pixels the thumb can move; span is the positions it can stand for.
    const int travel = Height(layout.track) - Height(layout.thumb);
    const int span = MaxScrollPos(state) - state.min;
    if (travel <= 0 || span <= 0) {
        return state.min;
    }
    const int offset = std::clamp(thumbTop - static_cast<int>(layout.track.top), 0, travel);
    // In 64 bits: a long list's range is millions of pixels.
    return state.min +
           static_cast<int>((static_cast<long long>(offset) * span + travel / 2) / travel);
}

}  // namespace

// The last position where a full page still fits, never below min. With min 0 and max 99, a page
// of 10 gives 90, and a page of 0 counts as 1 and gives 99.
int MaxScrollPos(const ScrollState& state) {
    const int page = static_cast<int>(std::max<UINT>(state.page, 1));
    return std::max(state.min, state.max - page + 1);
}

// Coordinates are relative to the window's top-left, with the bar along the right edge inside the
// border. Arrows are square but at most half the bar height. The thumb stays empty when the range
// cannot scroll or the track has no height.
ScrollBarLayout ScrollBarLayoutLocked(const Window& window) {
    ScrollBarLayout layout{};
    const int border = BorderWidthLocked(&window);
    const int width = ScrollBarWidthLocked(&window);
    const LONG windowWidth = window.rect.right - window.rect.left;
    const LONG windowHeight = window.rect.bottom - window.rect.top;
    layout.bar =
        RECT{windowWidth - border - width, border, windowWidth - border, windowHeight - border};
    const int arrow = std::min(width, Height(layout.bar) / 2);
    layout.upArrow =
        RECT{layout.bar.left, layout.bar.top, layout.bar.right, layout.bar.top + arrow};
    layout.downArrow =
        RECT{layout.bar.left, layout.bar.bottom - arrow, layout.bar.right, layout.bar.bottom};
    layout.track =
        RECT{layout.bar.left, layout.upArrow.bottom, layout.bar.right, layout.downArrow.top};
    const ScrollState& state = window.vscroll;
    const int trackHeight = Height(layout.track);
    if (!RangeAllowsScrolling(state) || trackHeight <= 0) {
        return layout;
    }
    const int range = state.max - state.min + 1;
    // The thumb is proportional to page over range, e.g. track 160, page 100 and range 1000 give
    // 16. A page of 0 gets a square thumb.
    int thumbHeight = state.page == 0 ? width
                                      : static_cast<int>(static_cast<long long>(trackHeight) *
                                                         static_cast<int>(state.page) / range);
    // The lower bound is itself capped at trackHeight, so clamp always gets lo <= hi.
    thumbHeight = std::clamp(thumbHeight, std::min(width / 2 + 2, trackHeight), trackHeight);
    const int travel = trackHeight - thumbHeight;
    const int span = MaxScrollPos(state) - state.min;
    const int pos = std::clamp(state.pos, state.min, MaxScrollPos(state));
    // The inverse of PositionForThumbTop, truncating: pos 450 with span 900 and travel 160 puts
    // the top 80 pixels down the track.
    const int top =
        layout.track.top +
        (span > 0 ? static_cast<int>(static_cast<long long>(pos - state.min) * travel / span) : 0);
    layout.thumb = RECT{layout.track.left, top, layout.track.right, top + thumbHeight};
    return layout;
}

void DrawScrollBar(HDC hdc, const ScrollBarLayout& layout, const ScrollState& state, bool enabled) {
    FillWith(hdc, layout.bar, COLOR_SCROLLBAR);
    // Arrows turn gray and the thumb is left out when the window is disabled or the range cannot
    // scroll.
    const bool active = enabled && RangeAllowsScrolling(state);
    DrawButtonBox(hdc, layout.upArrow);
    DrawArrow(hdc, layout.upArrow, true, active);
    DrawButtonBox(hdc, layout.downArrow);
    DrawArrow(hdc, layout.downArrow, false, active);
    if (active && !gdi::IsEmptyArea(layout.thumb)) {
        DrawButtonBox(hdc, layout.thumb);
    }
}

// Serves drag events given in screen coordinates. It converts them to the tracked window's
// coordinates and passes them on, and it ends the drag if that window is gone.
bool ContinueScrollBarPointer(PointerAction action, POINT screen) {
    HWND hwnd = nullptr;
    POINT windowPoint{};
    {
        std::lock_guard lock(TheDesktop().mutex);
        Window* window = FindWindowLocked(CurrentTracking().hwnd);
        if (!window) {
            CurrentTracking() = Tracking{};
            return false;
        }
        hwnd = window->handle;
        const POINT origin = WindowOriginOnScreenLocked(window);
        windowPoint = POINT{screen.x - origin.x, screen.y - origin.y};
    }
    // Called after the lock is released, since HandleScrollBarPointer takes it again.
    return HandleScrollBarPointer(hwnd, action, windowPoint);
}

// A press inside the bar starts a drag; moves and releases count only for the dragged window.
// State is read under the lock, and messages are posted after releasing it.
bool HandleScrollBarPointer(HWND hwnd, PointerAction action, POINT windowPoint) {
    Tracking current;
    int trackPos = 0;
    {
        std::lock_guard lock(TheDesktop().mutex);
        Tracking& tracking = CurrentTracking();
        Window* window = FindWindowLocked(hwnd);
        // A window that has lost WS_VSCROLL ends any drag.
        if (!window || !(window->style & WS_VSCROLL)) {
            tracking = Tracking{};
            return false;
        }
        const ScrollBarLayout layout = ScrollBarLayoutLocked(*window);
        if (action == PointerAction::Down) {
            if (!PtInRect(&layout.bar, windowPoint)) {
                return false;
            }
            tracking = Tracking{hwnd, PartAt(layout, windowPoint),
                                static_cast<int>(windowPoint.y - layout.thumb.top)};
        } else if (tracking.hwnd != hwnd) {
            return false;
        }
        // Only trackPos follows the thumb; pos changes when the application answers the message.
        if (tracking.part == BarPart::Thumb && action != PointerAction::Down) {
            window->vscroll.trackPos =
                PositionForThumbTop(layout, window->vscroll, windowPoint.y - tracking.grabOffset);
        }
        trackPos = window->vscroll.trackPos;
        current = tracking;
        // The snapshot is already copied, so clearing here does not affect the posts below.
        if (action == PointerAction::Up) {
            tracking = Tracking{};
        }
    }
    const bool onThumb = current.part == BarPart::Thumb;
    switch (action) {
        case PointerAction::Down:
            // An arrow or track press posts one line or page code; nothing repeats while the
            // pointer is held.
            if (!onThumb && current.part != BarPart::None) {
                PostScroll(hwnd, CodeOf(current.part), 0);
            }
            break;
        case PointerAction::Move:
            if (onThumb) {
                PostScroll(hwnd, SB_THUMBTRACK, trackPos);
            }
            break;
        case PointerAction::Up:
            if (onThumb) {
                PostScroll(hwnd, SB_THUMBPOSITION, trackPos);
            }
            // Every release posts SB_ENDSCROLL, after arrow presses too.
            PostScroll(hwnd, SB_ENDSCROLL, 0);
            break;
    }
    return true;
}

}  // namespace platform::user

using namespace platform::user;

// Only the vertical bar is handled. It returns the clamped position, or 0 on failure.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
    if (bar != SB_VERT || !info) {
        return 0;
    }
    bool changeBar = false;
    bool showBar = false;
    int pos = 0;
    {
        std::lock_guard lock(TheDesktop().mutex);
        Window* window = FindWindowLocked(hwnd);
        if (!window) {
            return 0;
        }
        ScrollState& state = window->vscroll;
        if (info->fMask & SIF_RANGE) {
            state.min = info->nMin;
            // max is raised to min when lower, so max - min is never negative.
            state.max = std::max(info->nMin, info->nMax);
        }
        if (info->fMask & SIF_PAGE) {
            // The page is capped at the number of positions: min 0, max 99 and nPage 500 store
            // 100.
            state.page = std::min<UINT>(info->nPage, static_cast<UINT>(state.max - state.min) + 1);
        }
        if (info->fMask & SIF_POS) {
            state.pos = info->nPos;
        }
        // pos is clamped on every call, because a new range or page can lower the maximum; any
        // thumb drag value is reset to it.
        state.pos = std::clamp(state.pos, state.min, MaxScrollPos(state));
        state.trackPos = state.pos;
        const bool hasBar = (window->style & WS_VSCROLL) != 0;
        // Visibility is reconsidered only for range or page changes. SIF_DISABLENOSCROLL keeps an
        // existing bar that can no longer scroll.
        if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
            showBar =
                RangeAllowsScrolling(state) || (hasBar && (info->fMask & SIF_DISABLENOSCROLL));
            changeBar = showBar != hasBar;
        }
        // Only marks the frame dirty and wakes the owning thread, which draws it later.
        if (redraw && hasBar) {
            MarkFrameDirtyLocked(*window);
            SignalThreadLocked(window->threadId);
        }
        pos = state.pos;
    }
    // Called outside the lock, since ShowScrollBar takes it itself.
    if (changeBar) {
        ShowScrollBar(hwnd, SB_VERT, showBar ? TRUE : FALSE);
    }
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
    // Fails when the mask has none of the SIF_ALL bits.
    if (bar != SB_VERT || !info || !(info->fMask & SIF_ALL)) {
        return FALSE;
    }
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(hwnd);
    if (!window) {
        return FALSE;
    }
    const ScrollState& state = window->vscroll;
    if (info->fMask & SIF_RANGE) {
        info->nMin = state.min;
        info->nMax = state.max;
    }
    if (info->fMask & SIF_PAGE) {
        info->nPage = state.page;
    }
    if (info->fMask & SIF_POS) {
        info->nPos = state.pos;
    }
    if (info->fMask & SIF_TRACKPOS) {
        info->nTrackPos = state.trackPos;
    }
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    // Reads the old position first, because the call returns it rather than the new one.
    const int previous = GetScrollPos(hwnd, bar);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return previous;
}

int GetScrollPos(HWND hwnd, int bar) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    // Checks the window here, because SetScrollInfo's result does not tell failure from position
    // 0.
    if (bar != SB_VERT || !IsWindow(hwnd)) {
        return FALSE;
    }
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    if (!minPos || !maxPos || !GetScrollInfo(hwnd, bar, &info)) {
        return FALSE;
    }
    *minPos = info.nMin;
    *maxPos = info.nMax;
    return TRUE;
}

// SB_BOTH changes only the vertical bar. A real change goes through SetWindowPos with
// SWP_FRAMECHANGED, so the frame is laid out again; an unchanged style returns TRUE at once.
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    if (bar != SB_VERT && bar != SB_BOTH) {
        return FALSE;
    }
    {
        std::lock_guard lock(TheDesktop().mutex);
        Window* window = FindWindowLocked(hwnd);
        if (!window) {
            return FALSE;
        }
        const DWORD style = show ? (window->style | WS_VSCROLL) : (window->style & ~WS_VSCROLL);
        if (style == window->style) {
            return TRUE;
        }
        window->style = style;
    }
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}
