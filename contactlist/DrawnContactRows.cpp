/*
 * Remembers, for each row of the kept picture, which plain contact it showed, whether it was
 * selected and what its content was, so that RedrawStatusIcon can repaint only the status icon's
 * square when nothing else changed. Rows are stored from firstRow_ on, and Find grows the vector
 * as rows are asked for. Restart and ForgetFrom blank rows without shrinking the vector. Drew
 * fills a row after a full draw, and RedrawStatusIcon checks that row against the contact's
 * current content before drawing the icon alone.
 */
#include "DrawnContactRows.h"

#include <algorithm>
#include <typeinfo>

#include "CCLItem.h"

namespace nuv {
namespace {

const CCLItem* PlainContact(const CItemInterface* item) {
    // The type must match exactly: any class derived from CCLItem gives null, so its look is
    // treated as unknown.
    return item != nullptr && typeid(*item) == typeid(CCLItem) ? static_cast<const CCLItem*>(item)
                                                               : nullptr;
}

// The looks differ in the status icon alone, if at all.
bool SameButIcon(protocol::RowLook a, const protocol::RowLook& b) {
    // Copying b's icon into a, which is a by-value copy, makes the comparison ignore the icon
    // alone.
    a.icon = b.icon;
    return a == b;
}

}  // namespace

void DrawnContactRows::Restart(int firstRow) {
    firstRow_ = firstRow;
    for (Row& row : rows_) {
        // Only item is cleared: a null item never equals a plain contact, so the stale selection
        // and content are never compared.
        row.item = nullptr;
    }
}

DrawnContactRows::Row* DrawnContactRows::Find(int row) {
    const int index = row - firstRow_;
    if (index < 0) {
        return nullptr;
    }
    if (static_cast<std::size_t>(index) >= rows_.size()) {
        // For example, with firstRow_ 10 and 3 rows stored, row 14 grows the vector to 5 rows.
        rows_.resize(static_cast<std::size_t>(index) + 1);
    }
    return &rows_[static_cast<std::size_t>(index)];
}

void DrawnContactRows::Drew(int row, const CItemInterface* item, bool selected) {
    Row* drawn = Find(row);
    if (drawn == nullptr) {
        return;
    }
    const CCLItem* contact = PlainContact(item);
    // A contact that is not plain is stored as null, which refuses any later icon-only redraw on
    // this row.
    drawn->item = contact;
    if (contact != nullptr) {
        drawn->selected = selected;
        drawn->content = contact->GetRowContent();
    }
}

void DrawnContactRows::ForgetFrom(int row) {
    // A row above firstRow_ clamps to index 0. For example, with firstRow_ 5, row 2 clears every
    // stored row.
    for (std::size_t index = static_cast<std::size_t>(std::max(row - firstRow_, 0));
         index < rows_.size(); ++index) {
        rows_[index].item = nullptr;
    }
}

std::optional<RECT> DrawnContactRows::RedrawStatusIcon(int row, const CItemInterface* contact,
                                                       bool selected, HDC dc, const RECT& rect) {
    const CCLItem* plain = PlainContact(contact);
    Row* drawn = Find(row);
    if (plain == nullptr || drawn == nullptr || drawn->item != plain ||
        drawn->selected != selected) {
        return std::nullopt;
    }
    protocol::RowContent now = plain->GetRowContent();
    const RECT square = protocol::StatusIconSquare(rect);
    // An icon taller than its row would reach into the rows next to it.
    if (now.text != drawn->content.text || !SameButIcon(drawn->content.look, now.look) ||
        square.top < rect.top || square.bottom > rect.bottom) {
        return std::nullopt;
    }
    CDrawInfo info;
    info.hdc = dc;
    info.rect = rect;
    info.selected = selected ? 1 : 0;
    protocol::DrawRowIconSquare(info, now.look);
    // Storing the new look lets a later change that again alters only the icon still match.
    drawn->content.look = now.look;
    return square;
}

}  // namespace nuv
