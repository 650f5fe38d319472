// Scrolling: the view's top is a message and an offset into it, so that messages laid
// out on the way (whose heights change from estimated to exact) never move what is shown.
#include <algorithm>

#include "CListView.h"
#include "win32/user.h"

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

bool CListView::ShowsTheEnd() const {
    return items_.empty() ||
           heights_.Total() - (heights_.Top(anchor_) + anchorOffset_) <= clientHeight_;
}

void CListView::KeepPlace(bool showedTheEnd) {
    if (showedTheEnd) {
        ScrollToBottomNow();
    } else {
        KeepBottomInView();
    }
}

void CListView::ScrollToBottomNow() {
    anchorOffset_ = 0;
    if (clientHeight_ <= 0) {
        // Nothing is laid out before the list has a size.
        anchor_ = std::max(GetItemCount() - 1, 0);
        return;
    }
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

void CListView::ScrollToItem(int index) {
    if (index < 0 || index >= GetItemCount()) {
        return;
    }
    anchor_ = index;
    anchorOffset_ = 0;
    KeepBottomInView();
    Changed();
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
    const std::int64_t position = items_.empty() ? 0 : heights_.Top(anchor_) + anchorOffset_;
    scroller_.SetContent(static_cast<int>(std::min<std::int64_t>(heights_.Total(), INT32_MAX)),
                         fonts_.LineHeight(lineFont_));
    scroller_.ScrollTo(static_cast<int>(std::min<std::int64_t>(position, INT32_MAX)));
}

// The scroll bar's arrows, track and keys move the view by what they moved the bar; its
// thumb puts the view where the thumb is.
void CListView::OnVScroll(WPARAM wParam) {
    const int before = scroller_.Position();
    if (!scroller_.OnVScroll(wParam)) {
        return;
    }
    switch (LOWORD(wParam)) {
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
        case SB_TOP:
            ScrollToPosition(scroller_.Position());
            break;
        case SB_BOTTOM:
            ScrollToBottom(0);
            break;
        default:
            ScrollBy(scroller_.Position() - before);
            break;
    }
}

void CListView::OnKeyDown(UINT key) {
    if (key == VK_UP) {
        OnVScroll(SB_LINEUP);
    } else if (key == VK_DOWN) {
        OnVScroll(SB_LINEDOWN);
    } else if (key == VK_LEFT) {
        OnVScroll(SB_PAGEUP);
    } else if (key == VK_RIGHT) {
        OnVScroll(SB_PAGEDOWN);
    }
}

int CListView::ItemAt(int y) {
    int top = -anchorOffset_;
    for (int index = anchor_; index < GetItemCount() && top < clientHeight_; ++index) {
        const int bottom = top + LayOut(index);
        if (y >= top && y < bottom) {
            return index;
        }
        top = bottom;
    }
    return -1;
}

void CListView::OnTap(int y) {
    if (!notifyTaps_) {
        return;
    }
    tappedItem_ = ItemAt(y);
    if (tappedItem_ >= 0) {
        SendMessageW(GetParent(window_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window_), kItemTapped),
                     reinterpret_cast<LPARAM>(window_));
    }
}
