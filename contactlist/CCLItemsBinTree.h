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

    void Insert(CItemInterface* item, int pinned);
    // Insert of each item in turn, unpinned (see CBinTree::InsertNodes).
    void InsertUnpinned(const std::vector<CItemInterface*>& items);
    void Remove(const CItemInterface* item);     // no effect when absent
    void RemoveAll(const CItemInterface* item);  // every node holding it
    bool Contains(const CItemInterface* item) const;
    CItemInterface* ItemAt(int index) const;  // null when index is outside
    void DropImages();
};

}  // namespace nuv
