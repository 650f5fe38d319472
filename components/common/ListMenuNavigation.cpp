/*
 * Keeps a stack of levels with the top list at the bottom, each holding the list shown, the entry
 * that opened it and its own selection. Activate pushes a level and Back pops one, so the level
 * returned to still has the selection it had.
 */
#include "ListMenuNavigation.h"

#include <algorithm>

ListMenuNavigation::ListMenuNavigation(const CListMenuItems& top)
    : levels_{{&top, nullptr, FirstSelection(top)}} {}

int ListMenuNavigation::FirstSelection(const CListMenuItems& entries) {
    return entries.empty() ? -1 : 0;
}

const CListMenuItems& ListMenuNavigation::Shown() const {
    return *levels_.back().entries;
}

const CListMenuItem* ListMenuNavigation::OpenedFrom() const {
    return levels_.back().openedFrom;
}

void ListMenuNavigation::Select(int index) {
    const int count = static_cast<int>(Shown().size());
    // Clamping is what stops Step at the ends: Step(-1) on index 0 selects 0 again.
    levels_.back().selected = count == 0 ? -1 : std::clamp(index, 0, count - 1);
}

void ListMenuNavigation::Step(int delta) {
    Select(Selected() + delta);
}

CListMenuItem* ListMenuNavigation::Activate() {
    if (Selected() < 0) {
        return nullptr;
    }
    CListMenuItem* entry = Shown()[static_cast<std::size_t>(Selected())].get();
    if (!entry->HasSubList()) {
        return entry;
    }
    levels_.push_back({&entry->children, entry, FirstSelection(entry->children)});
    return nullptr;
}

bool ListMenuNavigation::Back() {
    if (levels_.size() == 1) {
        return false;
    }
    levels_.pop_back();
    return true;
}
