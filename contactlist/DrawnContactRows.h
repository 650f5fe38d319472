// What the contact rows of the list's kept picture were drawn showing, row by row, so that a
// change to one contact that alters nothing but its status icon draws that icon alone again.
#pragma once

#include <optional>
#include <vector>

#include "RowDrawing.h"
#include "win32/types.h"

class CItemInterface;

namespace nuv {

class DrawnContactRows {
  public:
    // The picture is drawn anew, its top row showing row `firstRow`: nothing on it is known.
    void Restart(int firstRow);
    // Row `row` was drawn showing `item` (null: something whose look is not known). Only a
    // plain contact's look is known: one of a kind of its own may draw as it likes.
    void Drew(int row, const CItemInterface* item, bool selected);
    // The rows from `row` on show no row any more.
    void ForgetFrom(int row);
    // `contact` still shows on row `row`, drawn at `rect` of `dc`: when the row was drawn
    // showing it with the same selection and the same text and colours, its status icon's
    // square alone is drawn again, and returned.
    std::optional<RECT> RedrawStatusIcon(int row, const CItemInterface* contact, bool selected,
                                         HDC dc, const RECT& rect);

  private:
    struct Row {
        const CItemInterface* item = nullptr;  // null: not known
        bool selected = false;
        protocol::RowContent content;
    };
    Row* Find(int row);

    int firstRow_ = 0;
    std::vector<Row> rows_;  // from firstRow_ on
};

}  // namespace nuv
