// The sorted container of contact rows: pinned contacts first, then the protocol's own
// order (IsLess), ties in order of insertion. Each node caches its row's image.
#pragma once

#include <vector>

#include "CBinTree.h"

namespace nuv {

class CCLItemsBinTree : public CBinTree {
  public:
    ~CCLItemsBinTree() override;

    NodeOrder Compare(const CBinTreeNode& a, const CBinTreeNode& b) const override;
    void Clear() override;
    void DeleteNode(CBinTreeNode* node) override;  // with its image

    // An item and its place in a sequence of insertions.
    struct RankedItem {
        CItemInterface* item;
        int rank;
    };
    // Items as a tree of unpinned ones orders them: by IsLess, equal ones by rank.
    using SortedItems = std::vector<RankedItem>;

    // `items` ranked in their order and sorted.
    static SortedItems SortUnpinned(const std::vector<CItemInterface*>& items);
    // What SortUnpinned gives for the runs' items one run after the other, from the runs:
    // ranks count on from one run to the next.
    static SortedItems MergeUnpinned(const std::vector<SortedItems>& runs);

    void Insert(CItemInterface* item, int pinned);
    // Insert of each item in the order of its rank, unpinned (see CBinTree::InsertSorted).
    void InsertSortedUnpinned(const SortedItems& sorted);
    // Insert of each item in turn, unpinned.
    void InsertUnpinned(const std::vector<CItemInterface*>& items);
    void Remove(const CItemInterface* item);     // no effect when absent
    void RemoveAll(const CItemInterface* item);  // every node holding it
    bool Contains(const CItemInterface* item) const;
    CItemInterface* ItemAt(int index) const;  // null when index is outside
    void DropImages();
    void DropImagesOf(const CItemInterface* item);  // of the nodes holding it
};

}  // namespace nuv
