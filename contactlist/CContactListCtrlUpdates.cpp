// Keeping the rows in step with the protocol: full rebuilds at login, one contact per
// event afterwards, unread marks, and the two display switches.
#include <algorithm>
#include <unordered_map>

#include "CCLGroup.h"
#include "CCLItem.h"
#include "CContactList.h"
#include "CContactListCtrl.h"
#include "ResourceIds.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace nuv {

// The wait cursor is set only if it loads, and the previous cursor is restored afterwards. All
// trees are rebuilt from every attached list, then the scroll range, a full repaint and the menu
// bar for the selected row follow.
void CContactListCtrl::AttachContactList(CREDAzezovev* protocol, const CContactList* contactList) {
    HCURSOR wait = LoadAnimatedCursor(nullptr, kWaitCursor, 0, 0);
    HCURSOR previous = wait != nullptr ? SetCursor(wait) : nullptr;
    // Attaching a protocol that is already present replaces its list.
    contactLists_[protocol] = contactList;
    UpdateInfo();
    UpdateScrollRange();
    Invalidate();
    RebuildMenuBar(GetSelectedItem());
    if (wait != nullptr) {
        SetCursor(previous);
    }
}

// Empties every tree and group entry and refills them from all attached lists. Online status is
// not consulted, so each grouped contact starts in the offline trees, and every contact goes in
// unpinned. pinned_ and pinnedSet_ are not touched.
void CContactListCtrl::UpdateInfo() {
    OutputDebugStringW(u"Start CContactListCtrl::UpdateInfo\n");
    online_.Clear();
    offline_.Clear();
    groups_.clear();
    entryOf_.clear();
    ungrouped_.Clear();
    // Each tree takes its contacts in list order, all at once. The groups' sorted runs
    // merge into the order of every grouped contact, which is not sorted again.
    std::vector<CCLItemsBinTree::SortedItems> groupRuns;
    std::vector<CItemInterface*> ungrouped;
    for (const auto& [protocol, contactList] : contactLists_) {
        for (CCLGroup* group : contactList->Groups()) {
            auto entry = std::make_unique<CCLGroupEntry>(group);
            // Each group's items are sorted once. That run fills the group's offline tree and is
            // kept for the merge into offline_ below.
            groupRuns.push_back(CCLItemsBinTree::SortUnpinned(
                std::vector<CItemInterface*>(group->Items().begin(), group->Items().end())));
            entry->offline.InsertSortedUnpinned(groupRuns.back());
            entryOf_.emplace(group, entry.get());  // the first entry of a group is the one found
            groups_.push_back(std::move(entry));
        }
        ungrouped.insert(ungrouped.end(), contactList->UngroupedItems().begin(),
                         contactList->UngroupedItems().end());
    }
    offline_.InsertSortedUnpinned(CCLItemsBinTree::MergeUnpinned(groupRuns));
    // Ungrouped contacts of all lists go in together, with no presort.
    ungrouped_.InsertUnpinned(ungrouped);
    OutputDebugStringW(u"Stop CContactListCtrl::UpdateInfo\n");
}

// Keeps each group's expanded flag by group pointer. New groups get the CCLGroupEntry default, and
// vanished groups are dropped. Contacts go into the fresh entries by their current status and
// pinned state; online_, offline_ and ungrouped_ are left as they are.
void CContactListCtrl::GroupsChanged() {
    std::unordered_map<const CCLGroup*, int> expanded;
    for (const auto& entry : groups_) {
        // emplace keeps the flag of the first entry when a group pointer appears twice.
        expanded.emplace(entry->group, entry->expanded);
    }
    groups_.clear();
    entryOf_.clear();
    for (const auto& [protocol, contactList] : contactLists_) {
        for (CCLGroup* group : contactList->Groups()) {
            auto entry = std::make_unique<CCLGroupEntry>(group);
            if (const auto was = expanded.find(group); was != expanded.end()) {
                entry->expanded = was->second;
            }
            for (CCLItem* item : group->Items()) {
                PlaceOnline(item, IsPinned(item) ? 1 : 0, entry->online, entry->offline);
            }
            entryOf_.emplace(group, entry.get());
            groups_.push_back(std::move(entry));
        }
    }
    UpdateScrollRange();
    Invalidate();
}

void CContactListCtrl::PlaceOnline(CCLItem* item, int pinned, CCLItemsBinTree& online,
                                   CCLItemsBinTree& offline) {
    // A pinned contact always goes to the online tree with its pinned flag, whatever its status;
    // any other contact goes by IsOnline.
    if (pinned != 0 || item->IsOnline() != 0) {
        online.Insert(item, pinned);
    } else {
        offline.Insert(item, 0);
    }
}

// Inserts with pinned 0. The only callers move contacts that are not pinned.
void CContactListCtrl::MoveBetween(CCLItem* item, CCLItemsBinTree& from, CCLItemsBinTree& to) {
    from.Remove(item);
    to.Insert(item, 0);
}

void CContactListCtrl::AddContact(CCLItem* item) {
    if (item == nullptr) {
        return;
    }
    // Taken before any tree changes, so InvalidateChangedRows can compare the rows afterwards.
    const RowsOnScreen before = LookOfRowsOnScreen();
    if (CCLGroup* group = FindGroup(item)) {
        if (CCLGroupEntry* entry = FindGroupEntry(group)) {
            // A new contact starts unpinned and offline. If its group has no entry yet, it still
            // goes into offline_.
            entry->offline.Insert(item, 0);
        }
        offline_.Insert(item, 0);
    } else {
        ungrouped_.Insert(item, 0);
    }
    UpdateScrollRange();
    InvalidateChangedRows(before, item);
}

void CContactListCtrl::NoteOrderChange(const CCLItem* item) {
    ForEachTree([item](CCLItemsBinTree& tree) { tree.NoteOrderChange(item); });
}

void CContactListCtrl::MoveOnLoginOrLogoff(CCLItem* item, bool login) {
    if (item == nullptr) {
        return;
    }
    const RowsOnScreen before = LookOfRowsOnScreen();
    // Called while the item still sits in every tree, before any removal, so each tree checks its
    // order around it.
    NoteOrderChange(item);
    // The rows that keep their nodes (a pinned or ungrouped contact's) would show the
    // images of the contact's old look.
    ForEachTree([item](CCLItemsBinTree& tree) { tree.DropImagesOf(item); });
    // A pinned contact already sits in the online trees, and ungrouped contacts keep their
    // place: only their rows' look changes.
    CCLGroup* group = IsPinned(item) ? nullptr : FindGroup(item);
    if (group != nullptr) {
        if (CCLGroupEntry* entry = FindGroupEntry(group)) {
            MoveBetween(item, login ? entry->offline : entry->online,
                        login ? entry->online : entry->offline);
        }
        MoveBetween(item, login ? offline_ : online_, login ? online_ : offline_);
        if (hideOffline_ == 1) {
            UpdateScrollRange();  // the number of rows changes
        }
    }
    InvalidateChangedRows(before, item);
}

void CContactListCtrl::ContactLogin(CCLItem* item) {
    MoveOnLoginOrLogoff(item, true);
}

void CContactListCtrl::ContactLogoff(CCLItem* item) {
    MoveOnLoginOrLogoff(item, false);
}

// Takes a snapshot of the rows and records the item's places before reinserting it into each tree
// that its group and pinned state call for. The snapshot and places then decide how much of the
// window is invalidated.
void CContactListCtrl::UpdateContact(CCLItem* item) {
    if (item == nullptr) {
        return;
    }
    const RowsOnScreen before = LookOfRowsOnScreen();
    NoteOrderChange(item);
    CCLGroup* group = FindGroup(item);
    CCLGroupEntry* entry = group != nullptr ? FindGroupEntry(group) : nullptr;
    const TreePlaces placesBefore = PlacesOf(item, entry);
    const int pinned = IsPinned(item) ? 1 : 0;
    // A contact with no group is reinserted only when the ungrouped tree holds it; otherwise no
    // tree changes.
    if (group == nullptr) {
        if (ungrouped_.Contains(item)) {
            ungrouped_.Remove(item);
            ungrouped_.Insert(item, pinned);
        }
    } else {
        // Either it has just been put into a group, or it moves within its group's trees.
        const bool joinsGroup = ungrouped_.Contains(item);
        // The item is absent from its entry's trees, so it came from another group. Every group's
        // trees drop it, including the new group's trees, which hold none.
        if (joinsGroup) {
            ungrouped_.Remove(item);
        } else if (entry != nullptr && !entry->online.Contains(item) &&
                   !entry->offline.Contains(item)) {
            // Moved here from another group.
            for (auto& other : groups_) {
                other->online.Remove(item);
                other->offline.Remove(item);
            }
        } else if (entry != nullptr) {
            entry->online.Remove(item);
            entry->offline.Remove(item);
        }
        // With no entry for the group, the group's trees are skipped, but online_ and offline_ are
        // still updated.
        if (entry != nullptr) {
            PlaceOnline(item, pinned, entry->online, entry->offline);
        }
        online_.Remove(item);
        offline_.Remove(item);
        PlaceOnline(item, pinned, online_, offline_);
    }
    // Most updates leave the contact where it was: then its rows are the only ones that
    // changed, and the rows on screen need no second look.
    const bool keptItsPlaces =
        std::ranges::none_of(placesBefore,
                             [](int place) { return place == CBinTree::kHeldMoreThanOnce; }) &&
        PlacesOf(item, entry) == placesBefore;
    if (keptItsPlaces) {
        InvalidateRowsBetween(before, before, item);
    } else {
        InvalidateChangedRows(before, item);
    }
}

CContactListCtrl::TreePlaces CContactListCtrl::PlacesOf(const CCLItem* item,
                                                        const CCLGroupEntry* entry) const {
    // The order is: the group's online tree, the group's offline tree, online_, offline_,
    // ungrouped_. With no entry, the two group slots are -1.
    return {entry != nullptr ? entry->online.PlaceOf(item) : -1,
            entry != nullptr ? entry->offline.PlaceOf(item) : -1, online_.PlaceOf(item),
            offline_.PlaceOf(item), ungrouped_.PlaceOf(item)};
}

void CContactListCtrl::DeleteContact(CCLItem* item) {
    if (item == nullptr) {
        return;
    }
    const RowsOnScreen before = LookOfRowsOnScreen();
    // Every node goes, including duplicates of a contact reported twice: the protocol
    // frees the contact once this returns.
    ForEachTree([item](CCLItemsBinTree& tree) { tree.RemoveAll(item); });
    // The pinned records go too, so they hold no pointer to the contact once it is freed.
    std::erase(pinned_, item);
    pinnedSet_.erase(item);
    UpdateScrollRange();
    InvalidateChangedRows(before, item);
    OutputDebugStringW(u"DeleteContact in UI\n");
}

void CContactListCtrl::MessageArrived(CCLItem* item) {
    // An already pinned contact is ignored, so pinned_ never holds duplicates. Pinning moves the
    // contact into the online trees with the pinned flag, whatever its status, and OnTimer keeps
    // redrawing while any contact is pinned.
    if (item == nullptr || IsPinned(item)) {
        return;
    }
    const RowsOnScreen before = LookOfRowsOnScreen();
    pinned_.push_back(item);
    pinnedSet_.insert(item);
    CCLGroup* group = FindGroup(item);
    if (group == nullptr) {
        ungrouped_.Remove(item);
        ungrouped_.Insert(item, 1);
    } else {
        if (CCLGroupEntry* entry = FindGroupEntry(group)) {
            entry->online.Remove(item);
            entry->offline.Remove(item);
            entry->online.Insert(item, 1);
        }
        // The contact is removed from both trees because it may have been offline.
        online_.Remove(item);
        offline_.Remove(item);
        online_.Insert(item, 1);
    }
    InvalidateChangedRows(before, item);
}

// Unpinning puts the contact back by its status. An ungrouped contact stays in the ungrouped tree,
// reinserted unpinned.
void CContactListCtrl::MessagesRead(CCLItem* item) {
    if (item == nullptr || !IsPinned(item)) {
        return;
    }
    const RowsOnScreen before = LookOfRowsOnScreen();
    std::erase(pinned_, item);
    pinnedSet_.erase(item);
    CCLGroup* group = FindGroup(item);
    if (group == nullptr) {
        ungrouped_.Remove(item);
        ungrouped_.Insert(item, 0);
        InvalidateChangedRows(before, item);
        return;
    }
    if (CCLGroupEntry* entry = FindGroupEntry(group)) {
        // Only the online tree is emptied of it, because a pinned contact sits there.
        entry->online.Remove(item);
        PlaceOnline(item, 0, entry->online, entry->offline);
    }
    online_.Remove(item);
    PlaceOnline(item, 0, online_, offline_);
    InvalidateChangedRows(before, item);
}

// With no window, the new switch value is only stored. Otherwise the range is recomputed, the
// window is painted at once, and the menu bar is rebuilt with no row.
void CContactListCtrl::ApplyDisplaySwitch() {
    if (window_ == nullptr) {
        return;
    }
    UpdateScrollRange();
    RedrawNow();
    RebuildMenuBar(nullptr);
}

void CContactListCtrl::SetHideOffline(int hide) {
    hideOffline_ = AsFlag(hide);
    ApplyDisplaySwitch();
}

void CContactListCtrl::SetShowGroups(int show) {
    showGroups_ = AsFlag(show);
    ApplyDisplaySwitch();
}

}  // namespace nuv
