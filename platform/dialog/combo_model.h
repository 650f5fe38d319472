// The items and the selection of a combo box, kept in sorted order when the box sorts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win32/types.h"

namespace platform::dialog {

class ComboModel {
  public:
    explicit ComboModel(bool sorted) : sorted_(sorted) {}

    // Both return the new item's index (sorted boxes ignore `index`; -1 appends).
    int Add(std::u16string text);
    int Insert(int index, std::u16string text);
    // The number of items left, or -1 when there is no such item.
    int Delete(int index);
    void Reset();

    int Count() const { return static_cast<int>(items_.size()); }
    const std::u16string* Text(int index) const;
    bool Valid(int index) const { return index >= 0 && index < Count(); }

    // The first item after `after` (-1: from the top) that starts with `prefix` (FindPrefix)
    // or equals `text` (FindExact), without regard to case, wrapping round; -1 if none.
    int FindPrefix(int after, std::u16string_view prefix) const;
    int FindExact(int after, std::u16string_view text) const;

    int Selection() const { return selection_; }
    // -1 clears the selection; an index out of range clears it and returns false.
    bool Select(int index);

    ULONG_PTR Data(int index) const;
    bool SetData(int index, ULONG_PTR data);

  private:
    struct Item {
        std::u16string text;
        ULONG_PTR data = 0;
    };
    template <typename Match>
    int FindFrom(int after, Match match) const;

    bool sorted_;
    std::vector<Item> items_;
    int selection_ = -1;
};

}  // namespace platform::dialog
