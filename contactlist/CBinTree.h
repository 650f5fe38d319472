// An unbalanced binary search tree whose shape follows the insertion order. Every walk is
// iterative: contacts that arrive already sorted turn the tree into one long chain, and a
// recursive walk over tens of thousands of nodes would overflow the stack.
//
// The shape is kept as the insertions make it, and never balanced: which node a search by
// item finds first (post-order), the pre- and post-order walks, and where a node lands when
// items changed their order after they were placed, all depend on it. What is made cheap is
// each step: nodes are found by item through an index instead of a walk, a whole sequence
// inserted into an empty tree is laid out from a sort, in the very shape that inserting the
// nodes one by one gives, and while the tree is in order a node's place is found by a
// search of the in-order sequence (InOrderIndex) instead of a walk from the root: in a tree
// in order both end at the same empty link. The tree knows it is in order by checking each
// node against the next in in-order whenever either moves or its item's order may have
// changed (NoteOrderChange).
#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "InOrderIndex.h"
#include "win32/types.h"

class CItemInterface;

namespace nuv {

struct CBinTreeNode {
    CBinTreeNode* left = nullptr;
    CBinTreeNode* right = nullptr;
    CBinTreeNode* parent = nullptr;
    CItemInterface* item = nullptr;  // not owned
    HBITMAP image = nullptr;         // cached row image, owned by the node
    int pinned = 0;                  // 1 = unread messages: sorts first
    InOrderLinks order;
    // This node and the next in in-order contradict the links between them (see CBinTree).
    bool outOfOrderWithNext = false;
};

enum class TraverseOrder {
    InOrder = 0,         // left, node, right
    ReverseInOrder = 1,  // right, node, left
    PreOrder = 2,        // node, left, right
    PostOrder = 3,       // left, right, node
};

// Where a node goes relative to another. Nothing compares equal: a tie goes after, so
// items the ordering cannot tell apart keep their order of insertion.
enum class NodeOrder { Before = -1, After = 1 };

// A node and its place in a sequence of insertions.
struct RankedNode {
    CBinTreeNode* node;
    int rank;
};

// Returns 0 to end an in-order or post-order walk at once; the other orders ignore it.
using NodeVisitor = std::function<int(CBinTreeNode* node)>;

class CBinTree {
  public:
    CBinTree() = default;
    CBinTree(const CBinTree&) = delete;
    CBinTree& operator=(const CBinTree&) = delete;
    virtual ~CBinTree() = default;

    virtual NodeOrder Compare(const CBinTreeNode& a, const CBinTreeNode& b) const = 0;
    virtual void Clear() = 0;
    virtual void DeleteNode(CBinTreeNode* node) = 0;

    // Links a node (allocated by the caller, no links yet) at its sorted place; the tree
    // owns it from now on.
    void InsertNode(CBinTreeNode* node);
    // InsertNode of each node in the order of its rank (0 to n-1, each once), where
    // `sorted` lists the nodes as Compare orders them, equal ones by rank: a stable sort of
    // the insertions, made by the caller. Into an empty tree the nodes are then linked at
    // once (no walks, which a chain would make n * n / 2 steps) in the shape the single
    // insertions make, which holds as long as Compare orders strictly and weakly, as an
    // ordering of rows does.
    void InsertSorted(const std::vector<RankedNode>& sorted);
    // Unlinks and deletes the first node in post-order holding `item`; false when absent.
    bool RemoveItem(const CItemInterface* item);
    CBinTreeNode* FindNode(const CItemInterface* item) const;  // first in post-order
    CBinTreeNode* NodeAt(int index) const;                     // 0-based in-order position
    CBinTreeNode* NextNode(const CBinTreeNode* node) const;    // in in-order; null after the last
    // The in-order position of the only node holding `item`: -1 when none does, and
    // kHeldMoreThanOnce when more than one does.
    static constexpr int kHeldMoreThanOnce = -2;
    int PlaceOf(const CItemInterface* item) const;
    // The order of `item` may have changed (its status or name) while its nodes stay where
    // they are. Until the order is restored, places are found by walking from the root.
    void NoteOrderChange(const CItemInterface* item);
    // Calls `visit` with every node holding `item`.
    void ForEachNodeOf(const CItemInterface* item,
                       const std::function<void(CBinTreeNode*)>& visit) const;

    void Traverse(TraverseOrder order, const NodeVisitor& visit) const;

    int Count() const { return count_; }
    int GreatestDepth() const;  // of the deepest node; the root is at depth 1
    const CBinTreeNode* Root() const { return root_; }

  protected:
    // Hands every node to DeleteNode (children before parents) and empties the tree.
    void DeleteAllNodes();

  private:
    // Walks down from the root and links `node` (with whatever subtree hangs below it) at
    // the empty link it reaches.
    void LinkAtSortedPlace(CBinTreeNode* node);
    // Links the leaf `node` where LinkAtSortedPlace would in a tree in order, and indexes it.
    void LinkBySearch(CBinTreeNode* node);
    // Links `sorted` (in-order) into the empty tree as single insertions in the order of
    // their ranks would.
    void LinkSorted(const std::vector<RankedNode>& sorted);
    // True when `node` and `next` (its in-order successor) contradict the links between them.
    bool OutOfOrder(const CBinTreeNode& node, const CBinTreeNode& next) const;
    void CheckWithNext(CBinTreeNode* node);  // null: nothing
    void Reindex();                          // the in-order index and its checks, anew
    void RememberItemOf(CBinTreeNode* node);
    void ForgetItemOf(CBinTreeNode* node);

    CBinTreeNode* root_ = nullptr;
    int count_ = 0;
    InOrderIndex order_;
    int outOfOrder_ = 0;  // nodes whose outOfOrderWithNext is set
    // Every node by its item; more than one only for an item inserted twice.
    std::unordered_multimap<const CItemInterface*, CBinTreeNode*> nodesOf_;
};

}  // namespace nuv
