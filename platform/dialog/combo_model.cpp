/*
 * Keeps a combo box's items as a vector of text and data pairs, with the selected index held
 * beside it. Every insertion or deletion shifts that index so it still points at the same item, or
 * clears it when that item is removed. A sorted model places new text by a case-blind comparison;
 * an unsorted one appends or inserts at the given place. Searches start just past a given item and
 * wrap round the list once, matching either a prefix or the whole text without regard to case.
 */
#include "combo_model.h"

#include <algorithm>

#include "kernel/case_fold.h"

namespace platform::dialog {

int ComboModel::Add(std::u16string text) {
    if (!sorted_) {
        return Insert(-1, std::move(text));
    }
    // After any equal items, so equal texts keep the order they were added in.
    auto at = std::upper_bound(items_.begin(), items_.end(), text,
                               [](const std::u16string& value, const Item& item) {
                                   return kernel::CompareNoCase(value, item.text) < 0;
                               });
    const int index = static_cast<int>(at - items_.begin());
    items_.insert(at, {std::move(text), 0});
    // An item at or after the insertion point moves down one place; a selection of 2 with a new
    // item at 2 becomes 3.
    if (selection_ >= index) {
        ++selection_;
    }
    return index;
}

int ComboModel::Insert(int index, std::u16string text) {
    // Any out-of-range index, -1 included, appends.
    if (index < 0 || index > Count()) {
        index = Count();
    }
    items_.insert(items_.begin() + index, {std::move(text), 0});
    if (selection_ >= index) {
        ++selection_;
    }
    return index;
}

int ComboModel::Delete(int index) {
    if (!Valid(index)) {
        return -1;
    }
    items_.erase(items_.begin() + index);
    // Deleting the selected item clears the selection instead of moving it to a neighbour.
    if (selection_ == index) {
        selection_ = -1;
    } else if (selection_ > index) {
        --selection_;
    }
    return Count();
}

void ComboModel::Reset() {
    items_.clear();
    selection_ = -1;
}

const std::u16string* ComboModel::Text(int index) const {
    return Valid(index) ? &items_[static_cast<std::size_t>(index)].text : nullptr;
}

template <typename Match>
int ComboModel::FindFrom(int after, Match match) const {
    const int count = Count();
    // With `after` 2 in four items the order tried is 3, 0, 1, 2, so `after` itself is checked
    // last; an empty list never enters the loop, which avoids a modulo by zero.
    const int start = Valid(after) ? after + 1 : 0;
    for (int step = 0; step < count; ++step) {
        const int index = (start + step) % count;
        if (match(items_[static_cast<std::size_t>(index)].text)) {
            return index;
        }
    }
    return -1;
}

int ComboModel::FindPrefix(int after, std::u16string_view prefix) const {
    return FindFrom(after, [prefix](const std::u16string& text) {
        // The length test comes first so the substring compared has exactly the prefix's length.
        return text.size() >= prefix.size() &&
               kernel::CompareNoCase(std::u16string_view(text).substr(0, prefix.size()), prefix) ==
                   0;
    });
}

int ComboModel::FindExact(int after, std::u16string_view wanted) const {
    return FindFrom(after, [wanted](const std::u16string& text) {
        return kernel::CompareNoCase(text, wanted) == 0;
    });
}

bool ComboModel::Select(int index) {
    if (index != -1 && !Valid(index)) {
        selection_ = -1;
        return false;
    }
    selection_ = index;
    return true;
}

ULONG_PTR ComboModel::Data(int index) const {
    return Valid(index) ? items_[static_cast<std::size_t>(index)].data : 0;
}

bool ComboModel::SetData(int index, ULONG_PTR data) {
    if (!Valid(index)) {
        return false;
    }
    items_[static_cast<std::size_t>(index)].data = data;
    return true;
}

}  // namespace platform::dialog
