/*
 * Edits a list of items around a caret, treating a carriage return followed by a line feed as one
 * unit. SplitsLineBreak detects a caret inside such a pair, MoveTo pulls the caret back before the
 * return, and the unit helpers give 2 for a pair, so moves and deletions take both items.
 */
#include "EditBuffer.h"

#include <algorithm>

#include "CCharItem.h"

void EditBuffer::Set(const CItems& items, int caret) {
    items_ = items;
    caret_ = 0;
    MoveTo(caret);
}

void EditBuffer::Clear() {
    items_.Clear();
    caret_ = 0;
}

bool EditBuffer::SplitsLineBreak(int position) const {
    return position > 0 && position < items_.GetCount() &&
           items_.GetCharAt(position - 1) == u'\r' && items_.GetCharAt(position) == u'\n';
}

int EditBuffer::UnitBefore(int position) const {
    // The unit ending at `position` is a pair when position - 1 falls inside it; for example,
    // items '\r', '\n' with position 2 give 2.
    return SplitsLineBreak(position - 1) ? 2 : 1;
}

int EditBuffer::UnitAfter(int position) const {
    return SplitsLineBreak(position + 1) ? 2 : 1;
}

bool EditBuffer::MoveTo(int position) {
    int moved = std::clamp(position, 0, items_.GetCount());
    if (SplitsLineBreak(moved)) {
        --moved;
    }
    const bool changed = moved != caret_;
    caret_ = moved;
    return changed;
}

bool EditBuffer::Left() {
    return caret_ > 0 && MoveTo(caret_ - UnitBefore(caret_));
}

bool EditBuffer::Right() {
    return caret_ < items_.GetCount() && MoveTo(caret_ + UnitAfter(caret_));
}

void EditBuffer::Type(WCHAR ch) {
    Insert(std::make_unique<CCharItem>(ch));
}

void EditBuffer::BreakLine() {
    Type(u'\r');
    Type(u'\n');
}

void EditBuffer::Insert(std::unique_ptr<CItem> item) {
    if (item == nullptr) {
        return;
    }
    items_.Insert(caret_, std::move(item));
    ++caret_;
}

bool EditBuffer::Backspace() {
    if (caret_ == 0) {
        return false;
    }
    const int count = UnitBefore(caret_);
    // The caret steps back first, so RemoveAt at the same index takes the return and then the line
    // feed.
    caret_ -= count;
    for (int i = 0; i < count; ++i) {
        items_.RemoveAt(caret_);
    }
    return true;
}

bool EditBuffer::Delete() {
    if (caret_ == items_.GetCount()) {
        return false;
    }
    const int count = UnitAfter(caret_);
    for (int i = 0; i < count; ++i) {
        items_.RemoveAt(caret_);
    }
    return true;
}
