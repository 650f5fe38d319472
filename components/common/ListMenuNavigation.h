// Where the user is in a list menu: the list on screen (the top list or an opened
// sub-list, with the way back to the lists it was opened from) and its selected entry.
// Kept apart from the window so that the pad's and the stylus's rules are plain logic.
#pragma once

#include <vector>

#include "CListMenuItem.h"

class ListMenuNavigation {
  public:
    explicit ListMenuNavigation(const CListMenuItems& top);

    const CListMenuItems& Shown() const;
    // The entry whose sub-list is shown, or null on the top list.
    const CListMenuItem* OpenedFrom() const;
    // -1 only when the shown list is empty.
    int Selected() const { return levels_.back().selected; }

    // Selects `index`, clipped to the shown list.
    void Select(int index);
    // Moves the selection by `delta` entries; it stops at the first and the last entry.
    void Step(int delta);

    // Picks the selected entry: one with a sub-list opens it (its first entry selected)
    // and null is returned; any other entry is returned for the selection handler.
    CListMenuItem* Activate();
    // Goes back to the list the shown one was opened from, with the entry that opened it
    // selected. False on the top list: there is nothing left to go back to.
    bool Back();

  private:
    struct Level {
        const CListMenuItems* entries;
        CListMenuItem* openedFrom;
        int selected;
    };
    static int FirstSelection(const CListMenuItems& entries);

    std::vector<Level> levels_;
};
