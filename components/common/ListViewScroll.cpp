// Scrolling: the view's top is a message and an offset into it, so that messages laid
// out on the way (whose heights change from estimated to exact) never move what is shown.
#include <algorithm>

#include "CListView.h"
#include "win32/user.h"

namespace {

SCROLLINFO ScrollInfo(UINT mask) {
    SCROLLINFO info{};
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = mask;
    return info;
}

}  // namespace

void CListView::ScrollBy(int pixels) {
    if (items_.empty()) {
        return;
    }
    anchorOffset_ += pixels;
    while (anchorOffset_ < 0 && anchor_ > 0) {
        --anchor_;
        anchorOffset_ += LayOut(anchor_);
    }
    anchorOffset_ = std::max(anchorOffset_, 0);
    while (anchor_ + 1 < GetItemCount() && anchorOffset_ >= LayOut(anchor_)) {
        anchorOffset_ -= LayOut(anchor_);
        ++anchor_;
    }
    KeepBottomInView();
    Changed();
}

// Nothing is shown below the last message: when the messages from the top of the view on
// no longer fill it, the view moves down to the end.
void CListView::KeepBottomInView() {
    if (items_.empty()) {
        anchor_ = 0;
        anchorOffset_ = 0;
        return;
    }
    anchor_ = std::min(anchor_, GetItemCount() - 1);
    int filled = -anchorOffset_;
    for (int index = anchor_; index < GetItemCount() && filled < clientHeight_; ++index) {
        filled += LayOut(index);
    }
    if (filled < clientHeight_) {
        ScrollToBottomNow();
    }
}

void CListView::ScrollToBottomNow() {
    int filled = 0;
    int index = GetItemCount();
    while (index > 0 && filled < clientHeight_) {
        filled += LayOut(--index);
    }
    anchor_ = index;
    anchorOffset_ = std::max(filled - clientHeight_, 0);
}

void CListView::ScrollToBottom(int redraw) {
    ScrollToBottomNow();
    Changed();
    if (redraw != 0 && window_ != nullptr) {
        UpdateScrollBar();
        UpdateWindow(window_);
    }
}

void CListView::ScrollToPosition(std::int64_t position) {
    if (items_.empty()) {
        return;
    }
    anchor_ = heights_.RowAt(std::max<std::int64_t>(position, 0));
    const std::int64_t into = position - heights_.Top(anchor_);
    anchorOffset_ = static_cast<int>(std::clamp<std::int64_t>(into, 0, LayOut(anchor_) - 1));
    KeepBottomInView();
    Changed();
}

void CListView::UpdateScrollBar() {
    scrollBarPending_ = false;
    if (window_ == nullptr) {
        return;
    }
    SCROLLINFO info = ScrollInfo(SIF_RANGE | SIF_PAGE | SIF_POS);
    const std::int64_t total = heights_.Total();
    const std::int64_t position = items_.empty() ? 0 : heights_.Top(anchor_) + anchorOffset_;
    info.nMin = 0;
    info.nMax =
        static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(total - 1, 0), INT32_MAX));
    info.nPage = static_cast<UINT>(clientHeight_);
    info.nPos = static_cast<int>(std::min<std::int64_t>(position, INT32_MAX));
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
}

void CListView::OnVScroll(WORD code) {
    const int line = fonts_.LineHeight(lineFont_);
    switch (code) {
        case SB_LINEUP:
            ScrollBy(-line);
            break;
        case SB_LINEDOWN:
            ScrollBy(line);
            break;
        case SB_PAGEUP:
            ScrollBy(-std::max(clientHeight_ - line, line));
            break;
        case SB_PAGEDOWN:
            ScrollBy(std::max(clientHeight_ - line, line));
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO info = ScrollInfo(SIF_TRACKPOS);
            GetScrollInfo(window_, SB_VERT, &info);
            ScrollToPosition(info.nTrackPos);
            break;
        }
        case SB_TOP:
            ScrollToPosition(0);
            break;
        case SB_BOTTOM:
            ScrollToBottom(0);
            break;
        default:
            break;
    }
}

void CListView::OnKeyDown(UINT key) {
    if (key == VK_UP) {
        OnVScroll(SB_LINEUP);
    } else if (key == VK_DOWN) {
        OnVScroll(SB_LINEDOWN);
    }
}
