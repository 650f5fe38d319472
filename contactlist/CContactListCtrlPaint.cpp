// Painting: the rows are composed in one off-screen bitmap kept between paints, where only
// the rows the list itself marked stale are drawn again, and the part the window needs is
// copied to it in one block transfer, so a repaint never flickers.
#include <algorithm>

#include "CContactListCtrl.h"
#include "RowPainter.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace nuv {

namespace {

constexpr COLORREF kEmptyListHintColor = RGB(0x60, 0x60, 0x60);

RECT Intersection(const RECT& a, const RECT& b) {
    RECT common{};
    IntersectRect(&common, &a, &b);
    return common;
}

// `area` widened to the whole rows it meets, rows starting at `scroll` pixels above the top.
RECT WholeRowsMeeting(const RECT& area, int rowHeight, int scroll) {
    const int top = (area.top + scroll) / rowHeight * rowHeight - scroll;
    const int bottom = (area.bottom + scroll + rowHeight - 1) / rowHeight * rowHeight - scroll;
    return {area.left, top, area.right, bottom};
}

}  // namespace

void CContactListCtrl::SetFont(const FontDescription& font) {
    font_ = font;
    rowHeight_ = MeasureRowHeight(font);
    DropAllImages();
    canvas_.Drop();
    UpdateScrollRange();
    Invalidate();  // every row moves and the kept picture shows the old font
}

void CContactListCtrl::SetEmptyListHint(const CString& hint) {
    emptyListHint_ = hint;
    Invalidate();
}

void CContactListCtrl::Paint() {
    OutputDebugStringW(u"ContactList redraw\n");
    PAINTSTRUCT paint{};
    HDC target = BeginPaint(window_, &paint);
    RECT client{};
    GetClientRect(window_, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;

    const int scroll = ScrollPosition();
    const std::vector<RowSegment>& layout = KeptLayout(paintLayout_);
    const CanvasState state{scroll, rowHeight_, BlinkPhase()};
    // A new picture holds nothing yet, one painted with other rows in view or in another
    // blink is stale throughout, and the hint of an empty list is not a row.
    const bool redrawAll = canvas_.Fit(width, height, font_, backgroundColor_) ||
                           state != canvasState_ || layout.empty();
    const RECT stale = redrawAll ? client : Intersection(canvasStale_, client);
    const RECT band = Intersection(WholeRowsMeeting(stale, rowHeight_, scroll), client);
    canvasStale_ = {};
    canvasState_ = state;
    if (redrawAll) {
        drawnRows_.Restart(scroll / rowHeight_);
    }

    HDC memory = canvas_.Dc();
    HBRUSH background = canvas_.Background();
    RowPainter painter({memory, width, height, rowHeight_, selectedRow_, &font_, background,
                        band.top, band.bottom, redrawAll, &drawnRows_},
                       scroll, [this](const CItemInterface* item) { return IsPinned(item); });
    painter.Paint(layout);
    const RECT belowRows{band.left, std::max(band.top, painter.RowsBottom()), band.right,
                         band.bottom};
    if (belowRows.top < belowRows.bottom) {
        FillRect(memory, &belowRows, background);
        drawnRows_.ForgetFrom(painter.RowsLaidOut());
    }
    if (layout.empty() && !emptyListHint_.IsEmpty()) {
        RECT line{client.left, client.top, client.right, client.top + rowHeight_};
        const COLORREF previousColor = SetTextColor(memory, kEmptyListHintColor);
        DrawTextW(memory, emptyListHint_, -1, &line,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        SetTextColor(memory, previousColor);
    }

    const RECT shown = Intersection(paint.rcPaint, client);
    BitBlt(target, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top,
           memory, shown.left, shown.top, SRCCOPY);

    rowsLaidOut_ = painter.RowsLaidOut();
    repaintPending_ = 0;
    EndPaint(window_, &paint);
    // The kept picture still shows every row; the rows on screen are drawn again only when
    // they move.
    rowImages_ += painter.ImagesMade();
    if (rowImages_ > MostRowImages()) {
        DropAllImages();
    }
}

int CContactListCtrl::MostRowImages() const {
    constexpr int kScreens = 3;
    return kScreens * (ClientHeight() / std::max(rowHeight_, 1) + 1);
}

}  // namespace nuv
