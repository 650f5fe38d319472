// What each row of a stretch of the list shows, in a form two moments can be compared by:
// after a change, the rows whose look differs are the only ones that need painting again.
#pragma once

#include <functional>
#include <vector>

#include "RowLayout.h"

namespace nuv {

struct RowLook {
    const void* shown = nullptr;  // the contact, group or section header; null past the last row
    int detail = 0;               // a header's count, a group's expanded state, a contact's pin
    bool operator==(const RowLook&) const = default;
};

// The looks of rows `first` to `last` (both included) of `layout`.
std::vector<RowLook> LooksOfRows(const std::vector<RowSegment>& layout, int first, int last,
                                 const std::function<bool(const CItemInterface*)>& isPinned);

}  // namespace nuv
