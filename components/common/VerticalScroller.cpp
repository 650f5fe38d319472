/*
 * Keeps a pixel scroll position between 0 and the content height less the client height, and
 * mirrors it on the window's scroll bar. Every change of position goes through ScrollTo. It
 * reports whether the position moved, and only then updates the bar and invalidates the window.
 */
#include "VerticalScroller.h"

#include <algorithm>

#include "win32/user.h"

void VerticalScroller::SetContent(int height, int lineStep) {
    content_ = std::max(height, 0);
    lineStep_ = std::max(lineStep, 1);
    // The old position is clamped to the new range. When that leaves it unchanged, the bar still
    // needs the new range and page.
    if (!ScrollTo(position_)) {
        UpdateBar();
    }
}

bool VerticalScroller::ScrollTo(int position) {
    const int clamped = std::clamp(position, 0, MaxPosition());
    if (clamped == position_) {
        return false;
    }
    position_ = clamped;
    UpdateBar();
    InvalidateRect(window_, nullptr, FALSE);
    return true;
}

bool VerticalScroller::KeepVisible(int top, int bottom) {
    if (top < position_) {
        return ScrollTo(top);
    }
    if (bottom > position_ + PageHeight()) {
        // A region below the view is brought up until its bottom meets the page's bottom, but
        // never past its top, so a region taller than the page shows its top.
        return ScrollTo(std::min(top, bottom - PageHeight()));
    }
    return false;
}

bool VerticalScroller::OnVScroll(WPARAM wParam) {
    // A page step is the page height less one line, and never less than a line: with a page of 200
    // and a line of 16, it is 184.
    const int page = std::max(PageHeight() - lineStep_, lineStep_);
    switch (LOWORD(wParam)) {
        case SB_LINEUP:
            return ScrollTo(position_ - lineStep_);
        case SB_LINEDOWN:
            return ScrollTo(position_ + lineStep_);
        case SB_PAGEUP:
            return ScrollTo(position_ - page);
        case SB_PAGEDOWN:
            return ScrollTo(position_ + page);
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: {
            // The message carries only 16 bits of the position; the bar has all of them.
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(window_, SB_VERT, &info);
            return ScrollTo(info.nTrackPos);
        }
        case SB_TOP:
            return ScrollTo(0);
        case SB_BOTTOM:
            return ScrollTo(MaxPosition());
        default:
            return false;
    }
}

int VerticalScroller::PageHeight() const {
    RECT client{};
    GetClientRect(window_, &client);
    return std::max(0, static_cast<int>(client.bottom - client.top));
}

int VerticalScroller::MaxPosition() const {
    return std::max(0, content_ - PageHeight());
}

void VerticalScroller::UpdateBar() const {
    if (window_ == nullptr) {
        return;
    }
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // nMax is inclusive, so content 500 gives a range of 0 to 499.
    info.nMax = std::max(content_ - 1, 0);
    info.nPage = static_cast<UINT>(PageHeight());
    info.nPos = position_;
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
}
