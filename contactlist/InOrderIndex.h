// The nodes of a CBinTree in its in-order sequence, held in a treap by position: finding a
// node's neighbours, the node at a position and the first node a search by order stops at
// all take O(log n), however deep the tree itself has grown.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace nuv {

struct CBinTreeNode;

// A node's links in the index, kept inside the node so that no lookup is needed to find them.
struct InOrderLinks {
    CBinTreeNode* left = nullptr;
    CBinTreeNode* right = nullptr;
    CBinTreeNode* parent = nullptr;
    std::uint32_t priority = 0;
    int size = 1;  // nodes in this subtree of the index
};

class InOrderIndex {
  public:
    // `node` takes the place right after `after`, or the first place when `after` is null.
    void InsertAfter(CBinTreeNode* node, CBinTreeNode* after);
    void InsertBefore(CBinTreeNode* node, CBinTreeNode* before);
    void Erase(CBinTreeNode* node);
    void Clear() { root_ = nullptr; }
    // The index of exactly `sequence`, in that order, made in one pass.
    void Assign(const std::vector<CBinTreeNode*>& sequence);

    CBinTreeNode* Next(const CBinTreeNode* node) const;
    CBinTreeNode* Previous(const CBinTreeNode* node) const;
    CBinTreeNode* Last() const;
    CBinTreeNode* At(int position) const;            // null outside
    int PositionOf(const CBinTreeNode* node) const;  // `node` is in the index

    // The first node for which `stops` holds, when it holds for every node after one where
    // it does; null when it holds for none.
    CBinTreeNode* FirstWhere(const std::function<bool(const CBinTreeNode&)>& stops) const;

  private:
    std::uint32_t NextPriority();
    void LinkAsLeaf(CBinTreeNode* node, CBinTreeNode* parent, bool asLeft);
    void RotateUp(CBinTreeNode* node);

    CBinTreeNode* root_ = nullptr;
    std::uint32_t nextPriority_ = 0x9E3779B9u;
};

}  // namespace nuv
