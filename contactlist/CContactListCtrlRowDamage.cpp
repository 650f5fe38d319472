// Painting again only the rows a change to one contact reaches.
#include "CContactListCtrl.h"
#include "RowPainter.h"
#include "win32/user.h"

namespace nuv {

// With no window, nothing is on screen and the result is empty.
CContactListCtrl::RowsOnScreen CContactListCtrl::LookOfRowsOnScreen() {
    if (window_ == nullptr) {
        return {};
    }
    RowsOnScreen rows;
    rows.scroll = ScrollPosition();
    rows.selectedRow = selectedRow_;
    // Rows count from the top of the list: scroll 50, row height 20 and client height 100 give
    // firstRow 2 and lastRow (50 + 100) / 20 = 7, so rows 2 to 7 are looked at, the partly shown
    // ones included.
    rows.firstRow = rows.scroll / rowHeight_;
    const int lastRow = (rows.scroll + ClientHeight()) / rowHeight_;
    // looksLayout_ is reused so that an event allocates no new vector, and the layout is built
    // only as far as lastRow.
    rows.looks = LooksOfRows(KeptLayout(looksLayout_, lastRow), rows.firstRow, lastRow,
                             [this](const CItemInterface* item) { return IsPinned(item); });
    return rows;
}

void CContactListCtrl::InvalidateChangedRows(const RowsOnScreen& before,
                                             const CItemInterface* changed) {
    if (window_ == nullptr) {
        return;
    }
    InvalidateRowsBetween(before, LookOfRowsOnScreen(), changed);
}

void CContactListCtrl::InvalidateRowsBetween(const RowsOnScreen& before, const RowsOnScreen& after,
                                             const CItemInterface* changed) {
    // A scroll, a selection move or a different number of rows on screen shifts every row, so the
    // whole window is invalidated instead of comparing the rows.
    if (after.scroll != before.scroll || after.selectedRow != before.selectedRow ||
        after.looks.size() != before.looks.size()) {
        Invalidate();
        return;
    }
    int first = -1;
    int last = -1;
    for (std::size_t i = 0; i < after.looks.size(); ++i) {
        const RowLook& was = before.looks[i];
        const RowLook& is = after.looks[i];
        // A row counts as changed when its look differs or when it shows the changed contact,
        // before or after. `first` and `last` bound the span, and unchanged rows between them are
        // repainted too.
        if (was != is || was.shown == changed || is.shown == changed) {
            first = first < 0 ? static_cast<int>(i) : first;
            last = static_cast<int>(i);
        }
    }
    if (first < 0) {
        return;
    }
    const RowLook& firstLook = after.looks[static_cast<std::size_t>(first)];
    // Only one row was touched, its look is the same, and it shows the changed item: this is the
    // one case that may redraw just the status icon.
    const bool inPlace = first == last &&
                         firstLook == before.looks[static_cast<std::size_t>(first)] &&
                         firstLook.shown == changed;
    if (inPlace && RedrawStatusIconOnly(after, first, changed)) {
        return;
    }
    const RECT area = RowsArea(after.firstRow + first, after.firstRow + last);
    InvalidateArea(&area);
    // repaintPending_ lets OnTimer force the paint with UpdateWindow on its next on-phase.
    repaintPending_ = 1;
}

bool CContactListCtrl::RedrawStatusIconOnly(const RowsOnScreen& rows, int index,
                                            const CItemInterface* changed) {
    const int row = rows.firstRow + index;
    const RECT area = RowsArea(row, row);
    RECT staleInRow{};
    // The kept picture must exist, must have been painted for this scroll, row height and blink
    // phase, and must have no stale part in this row. Otherwise drawing only the icon into it
    // would leave an outdated row around the icon.
    const bool pictureUpToDate =
        canvas_.Dc() != nullptr &&
        canvasState_ == CanvasState{rows.scroll, rowHeight_, BlinkPhase()} &&
        IntersectRect(&staleInRow, &canvasStale_, &area) == FALSE;
    if (!pictureUpToDate) {
        return false;
    }
    const auto icon =
        drawnRows_.RedrawStatusIcon(row, changed, row == selectedRow_, canvas_.Dc(), area);
    // No rectangle back means the icon could not be drawn on its own, so the caller invalidates
    // the whole row.
    if (!icon) {
        return false;
    }
    // Only the icon's rectangle is invalidated, with no erase, because the kept picture already
    // holds the new icon.
    InvalidateRect(window_, &*icon, FALSE);
    repaintPending_ = 1;
    return true;
}

}  // namespace nuv
