// Construction, the row model and lookups of the contact list.
#include "CContactListCtrl.h"

#include <algorithm>

#include "CCLItem.h"
#include "CContactList.h"
#include "win32/user.h"

namespace nuv {

CContactListCtrl::CContactListCtrl(const ContactListOptions& options)
    : showGroups_(AsFlag(options.showGroups)),
      hideOffline_(AsFlag(options.hideOffline)),
      font_(options.font),
      rowHeight_(MeasureRowHeight(options.font)) {}

CContactListCtrl::~CContactListCtrl() {
    if (window_ != nullptr) {
        KillTimer(window_, timerId_);
        DestroyWindow(window_);
    }
    canvas_.Drop();
}

// Bundles the two display switches, the three header items and every tree, all by pointer to the
// members, as the input of BuildRowLayout.
RowLayoutSource CContactListCtrl::LayoutSource() {
    return {showGroups_, hideOffline_, &onlineHeader_, &offlineHeader_, &ungroupedHeader_,
            &online_,    &offline_,    &ungrouped_,    &groups_};
}

// Builds a fresh vector on each call; GetRowCount and GetSelectedItem use it, while painting and
// the row looks reuse a kept vector through KeptLayout.
std::vector<RowSegment> CContactListCtrl::Layout() {
    return BuildRowLayout(LayoutSource());
}

// `throughRow` bounds how far the layout is built (LookOfRowsOnScreen passes the last row on
// screen); the default builds every row.
const std::vector<RowSegment>& CContactListCtrl::KeptLayout(std::vector<RowSegment>& kept,
                                                            int throughRow) {
    BuildRowLayout(LayoutSource(), throughRow, kept);
    return kept;
}

bool CContactListCtrl::IsPinned(const CItemInterface* item) const {
    // The empty check skips hashing in the common case where no contact is pinned.
    return !pinnedSet_.empty() && pinnedSet_.contains(item);
}

int CContactListCtrl::GetRowCount() {
    return CountRows(Layout());
}

CItemInterface* CContactListCtrl::GetSelectedItem() {
    return ItemOnRow(Layout(), selectedRow_);
}

// The first list in map order that reports a group for the item wins; null means no attached list
// puts it in a group.
CCLGroup* CContactListCtrl::FindGroup(CCLItem* item) const {
    for (const auto& [protocol, contactList] : contactLists_) {
        if (CCLGroup* group = contactList->GetGroup(item)) {
            return group;
        }
    }
    return nullptr;
}

CCLGroupEntry* CContactListCtrl::FindGroupEntry(const CCLGroup* group) const {
    const auto found = entryOf_.find(group);
    return found != entryOf_.end() ? found->second : nullptr;
}

// Visits each group's two trees first, then the three top-level trees, so the action reaches every
// tree a contact can sit in.
void CContactListCtrl::ForEachTree(const std::function<void(CCLItemsBinTree&)>& action) {
    for (auto& entry : groups_) {
        action(entry->online);
        action(entry->offline);
    }
    action(online_);
    action(offline_);
    action(ungrouped_);
}

void CContactListCtrl::DropAllImages() {
    ForEachTree([](CCLItemsBinTree& tree) { tree.DropImages(); });
    // The count restarts from zero, so Paint's cap compares only the images made since this drop.
    rowImages_ = 0;
}

int CContactListCtrl::CountRowImages() {
    int count = 0;
    ForEachTree([&count](CCLItemsBinTree& tree) {
        // Counts each node that holds an image, returning 1 for every node visited.
        tree.Traverse(TraverseOrder::InOrder, [&count](CBinTreeNode* node) {
            count += node->image != nullptr ? 1 : 0;
            return 1;
        });
    });
    return count;
}

}  // namespace nuv
