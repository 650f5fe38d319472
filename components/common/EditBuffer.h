// What an input box holds: its items and the caret, the position (0 to the item count) before
// which the next item goes. A line break is a carriage return followed by a line feed; the caret
// never stands between the two, and steps over and deletes the pair as one.
#pragma once

#include <memory>

#include "CItems.h"

class EditBuffer {
  public:
    const CItems& Items() const { return items_; }
    // For measuring and drawing; the item stays the buffer's.
    CItem* ItemAt(int index) { return items_.GetAt(index); }
    int Caret() const { return caret_; }

    // Takes a copy of `items`; the caret is clipped to them.
    void Set(const CItems& items, int caret);
    void Clear();

    // Each returns true when the content or the caret changed.
    bool MoveTo(int position);
    bool Left();
    bool Right();
    // Inserts at the caret and moves the caret past what was inserted.
    void Type(WCHAR ch);
    void BreakLine();
    void Insert(std::unique_ptr<CItem> item);
    // Deletes the item (or line break) before or after the caret.
    bool Backspace();
    bool Delete();

  private:
    // True when `position` stands between a carriage return and its line feed.
    bool SplitsLineBreak(int position) const;
    // The width in items of the unit that ends at / starts at `position`.
    int UnitBefore(int position) const;
    int UnitAfter(int position) const;

    CItems items_;
    int caret_ = 0;
};
