/*
 * Orders and stores contact rows for CBinTree: Compare puts pinned nodes first and otherwise
 * follows IsLess, sending ties after so equal items keep their insertion order. Nodes are
 * allocated here and freed by DeleteNode together with their cached image. For bulk loads,
 * SortUnpinned ranks and stable-sorts a list, MergeUnpinned joins runs that were sorted
 * separately, and InsertSortedUnpinned turns the result into nodes for CBinTree::InsertSorted.
 * DropImages and DropImagesOf free cached images without moving any node.
 */
#include "CCLItemsBinTree.h"

#include <utility>

#include "CItemInterface.h"
#include "StableMerge.h"
#include "win32/gdi.h"

namespace nuv {
namespace {

// Compare between two unpinned nodes, on the items alone.
bool SortsBefore(const CCLItemsBinTree::RankedItem& a, const CCLItemsBinTree::RankedItem& b) {
    // A tie returns false, so the stable sort keeps equal items in rank order. For example, equal
    // items of rank 0 and 1 stay 0 then 1, which is where single insertion puts them, because
    // Compare sends the second one After.
    return a.item->IsLess(b.item) != 0;
}

// The pointer is cleared after freeing so that DeleteNode, which frees only a non-null image,
// cannot free it a second time.
void DropImage(CBinTreeNode& node) {
    if (node.image != nullptr) {
        DeleteObject(node.image);
        node.image = nullptr;
    }
}

}  // namespace

CCLItemsBinTree::~CCLItemsBinTree() {
    // Clear runs here, not in the base destructor: virtual calls made from ~CBinTree would no
    // longer reach this DeleteNode, and the images would be left behind.
    Clear();
}

// Pinned is tested only as zero or non-zero. Two pinned or two unpinned nodes fall through to
// IsLess.
NodeOrder CCLItemsBinTree::Compare(const CBinTreeNode& a, const CBinTreeNode& b) const {
    if (a.pinned != 0 && b.pinned == 0) {
        return NodeOrder::Before;
    }
    if (b.pinned != 0 && a.pinned == 0) {
        return NodeOrder::After;
    }
    return a.item->IsLess(b.item) != 0 ? NodeOrder::Before : NodeOrder::After;
}

void CCLItemsBinTree::Clear() {
    DeleteAllNodes();
}

void CCLItemsBinTree::DeleteNode(CBinTreeNode* node) {
    if (node->image != nullptr) {
        DeleteObject(node->image);
    }
    delete node;
}

void CCLItemsBinTree::Insert(CItemInterface* item, int pinned) {
    auto* node = new CBinTreeNode;
    node->item = item;
    node->pinned = pinned;
    InsertNode(node);
}

CCLItemsBinTree::SortedItems CCLItemsBinTree::SortUnpinned(
    const std::vector<CItemInterface*>& items) {
    SortedItems sorted;
    sorted.reserve(items.size());
    for (CItemInterface* item : items) {
        // The rank is the item's position in `items`, because the size is read before the push.
        sorted.push_back({item, static_cast<int>(sorted.size())});
    }
    SortStably(sorted, SortsBefore);
    return sorted;
}

// Each run's ranks are offset by the items of the runs before it. With runs of 3 and 2 items, the
// second run's ranks 0 and 1 become 3 and 4. runEnds marks where each run ends in `merged`.
CCLItemsBinTree::SortedItems CCLItemsBinTree::MergeUnpinned(const std::vector<SortedItems>& runs) {
    SortedItems merged;
    std::vector<std::size_t> runEnds;
    runEnds.reserve(runs.size());
    for (const SortedItems& run : runs) {
        const int ranksBefore = static_cast<int>(merged.size());
        for (const RankedItem& each : run) {
            merged.push_back({each.item, ranksBefore + each.rank});
        }
        runEnds.push_back(merged.size());
    }
    MergeSortedRuns(merged, std::move(runEnds), SortsBefore);
    return merged;
}

void CCLItemsBinTree::InsertSortedUnpinned(const SortedItems& sorted) {
    // The nodes are made in the order they will be walked.
    std::vector<RankedNode> nodes;
    nodes.reserve(sorted.size());
    for (const RankedItem& each : sorted) {
        // The nodes stay unpinned, since pinned keeps its default of 0. InsertSorted takes
        // ownership of them.
        auto* node = new CBinTreeNode;
        node->item = each.item;
        nodes.push_back({node, each.rank});
    }
    InsertSorted(nodes);
}

void CCLItemsBinTree::InsertUnpinned(const std::vector<CItemInterface*>& items) {
    InsertSortedUnpinned(SortUnpinned(items));
}

void CCLItemsBinTree::Remove(const CItemInterface* item) {
    RemoveItem(item);
}

void CCLItemsBinTree::RemoveAll(const CItemInterface* item) {
    // Repeats until RemoveItem finds no node holding the item.
    while (RemoveItem(item)) {
    }
}

bool CCLItemsBinTree::Contains(const CItemInterface* item) const {
    return FindNode(item) != nullptr;
}

CItemInterface* CCLItemsBinTree::ItemAt(int index) const {
    const CBinTreeNode* node = NodeAt(index);
    return node != nullptr ? node->item : nullptr;
}

void CCLItemsBinTree::DropImages() {
    // The visitor returns 1 because a return of 0 would end the in-order walk early.
    Traverse(TraverseOrder::InOrder, [](CBinTreeNode* node) {
        DropImage(*node);
        return 1;
    });
}

void CCLItemsBinTree::DropImagesOf(const CItemInterface* item) {
    ForEachNodeOf(item, [](CBinTreeNode* node) { DropImage(*node); });
}

}  // namespace nuv
