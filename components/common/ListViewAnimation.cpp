// Animation of the pictures in view: one timer, due when the next frame of any visible
// picture is; a picture whose frame changed is drawn again into its message's bitmap and
// only its rectangle is repainted.
#include <algorithm>
#include <optional>

#include "CGIFItem.h"
#include "CListView.h"
#include "MessagePainter.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

constexpr UINT_PTR kAnimationTimerId = 1;

CGIFItem& PictureAt(CLVItem& item, const CLVAnimationPosition& position) {
    return static_cast<CGIFItem&>(*item.GetElement(position.element).items.GetAt(position.item));
}

}  // namespace

void CListView::StopAnimation() {
    if (animationTimer_ && window_ != nullptr) {
        KillTimer(window_, kAnimationTimerId);
    }
    animationTimer_ = false;
}

// A message drawn straight onto the screen (it has no bitmap) is drawn whole by the paint
// that follows.
void CListView::RedrawInBitmap(CLVItem& item, const CLVAnimationPosition& position) {
    HBITMAP bitmap = item.GetCachedBitmap();
    if (bitmap == nullptr) {
        return;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    RepaintPicture(window_, dc, item, position, POINT{0, 0}, GetSysColor(COLOR_WINDOW));
    SelectObject(dc, previous);
    DeleteDC(dc);
}

// Moves the pictures in view on to the clock's time, draws those whose frame changed, and
// sets the timer for the next frame due (pictures that just came into view start here).
void CListView::AnimateShownPictures() {
    if (window_ == nullptr || IsWindowVisible(window_) == FALSE) {
        StopAnimation();
        return;
    }
    const DWORD now = GetTickCount();
    std::optional<DWORD> wait;
    int top = shownTop_;
    for (int index = firstShown_; index < endShown_ && index < GetItemCount(); ++index) {
        CLVItem& item = items_[static_cast<std::size_t>(index)];
        bool changed = false;
        for (const CLVAnimationPosition& position : item.GetAnimationPositions()) {
            CGIFItem& picture = PictureAt(item, position);
            if (picture.Animate(now)) {
                RedrawInBitmap(item, position);
                changed = true;
            }
            if (const std::optional<DWORD> next = picture.NextFrameTime()) {
                const DWORD untilNext = *next - now;
                wait = wait ? std::min(*wait, untilNext) : untilNext;
            }
        }
        if (changed) {
            // The whole message is copied again, so that the strings beside its pictures
            // are copied whole too.
            const RECT row{0, top, clientWidth_, top + item.GetCachedSize()};
            InvalidateRect(window_, &row, FALSE);
        }
        top += item.GetCachedSize();
    }
    if (!wait) {
        StopAnimation();
        return;
    }
    SetTimer(window_, kAnimationTimerId, std::max<DWORD>(*wait, 1), nullptr);
    animationTimer_ = true;
}
