#include "CBinTree.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "HeapOrderedLinks.h"

namespace nuv {
namespace {

// In-order, or its mirror image: descend along `first` links, visit, then take the
// `second` link.
template <CBinTreeNode* CBinTreeNode::*first, CBinTreeNode* CBinTreeNode::*second>
void WalkSymmetric(CBinTreeNode* root, const NodeVisitor& visit, bool visitorMayStop) {
    std::vector<CBinTreeNode*> pending;
    CBinTreeNode* node = root;
    while (node != nullptr || !pending.empty()) {
        for (; node != nullptr; node = node->*first) {
            pending.push_back(node);
        }
        node = pending.back();
        pending.pop_back();
        CBinTreeNode* next = node->*second;
        if (visit(node) == 0 && visitorMayStop) {
            return;
        }
        node = next;
    }
}

void WalkPreOrder(CBinTreeNode* root, const NodeVisitor& visit) {
    std::vector<CBinTreeNode*> pending;
    if (root != nullptr) {
        pending.push_back(root);
    }
    while (!pending.empty()) {
        CBinTreeNode* node = pending.back();
        pending.pop_back();
        CBinTreeNode* left = node->left;
        CBinTreeNode* right = node->right;
        visit(node);
        if (right != nullptr) {
            pending.push_back(right);
        }
        if (left != nullptr) {
            pending.push_back(left);
        }
    }
}

// Children are read before their parent is visited, so a visitor may delete the node it
// is given (Clear does).
void WalkPostOrder(CBinTreeNode* root, const NodeVisitor& visit) {
    struct Step {
        CBinTreeNode* node;
        bool childrenDone;
    };
    std::vector<Step> pending;
    if (root != nullptr) {
        pending.push_back({root, false});
    }
    while (!pending.empty()) {
        Step step = pending.back();
        pending.pop_back();
        if (step.childrenDone) {
            if (visit(step.node) == 0) {
                return;
            }
            continue;
        }
        pending.push_back({step.node, true});
        if (step.node->right != nullptr) {
            pending.push_back({step.node->right, false});
        }
        if (step.node->left != nullptr) {
            pending.push_back({step.node->left, false});
        }
    }
}

// Root first, `node` last.
std::vector<const CBinTreeNode*> PathFromRoot(const CBinTreeNode* node) {
    std::vector<const CBinTreeNode*> path;
    for (; node != nullptr; node = node->parent) {
        path.push_back(node);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// True when `a` comes before `b` in post-order: descendants before their ancestors, a left
// subtree before its right sibling.
bool PostOrderBefore(const CBinTreeNode* a, const CBinTreeNode* b) {
    const auto pathA = PathFromRoot(a);
    const auto pathB = PathFromRoot(b);
    std::size_t split = 0;
    while (split < pathA.size() && split < pathB.size() && pathA[split] == pathB[split]) {
        ++split;
    }
    if (split == pathA.size()) {
        return false;  // a is b or an ancestor of b
    }
    if (split == pathB.size()) {
        return true;  // b is an ancestor of a
    }
    return pathA[split] == pathA[split - 1]->left;
}

}  // namespace

void CBinTree::Traverse(TraverseOrder order, const NodeVisitor& visit) const {
    switch (order) {
        case TraverseOrder::InOrder:
            WalkSymmetric<&CBinTreeNode::left, &CBinTreeNode::right>(root_, visit, true);
            break;
        case TraverseOrder::ReverseInOrder:
            WalkSymmetric<&CBinTreeNode::right, &CBinTreeNode::left>(root_, visit, false);
            break;
        case TraverseOrder::PreOrder:
            WalkPreOrder(root_, visit);
            break;
        case TraverseOrder::PostOrder:
            WalkPostOrder(root_, visit);
            break;
    }
}

void CBinTree::LinkAtSortedPlace(CBinTreeNode* node) {
    node->parent = nullptr;
    if (root_ == nullptr) {
        root_ = node;
        return;
    }
    CBinTreeNode* at = root_;
    for (;;) {
        CBinTreeNode*& slot = Compare(*node, *at) == NodeOrder::Before ? at->left : at->right;
        if (slot == nullptr) {
            slot = node;
            node->parent = at;
            return;
        }
        at = slot;
    }
}

void CBinTree::LinkBySearch(CBinTreeNode* node) {
    // The walk would stop before the first node `node` sorts before, and end at the empty
    // link between it and the node before it: one of the two is below the other.
    CBinTreeNode* next = order_.FirstWhere(
        [&](const CBinTreeNode& at) { return Compare(*node, at) == NodeOrder::Before; });
    CBinTreeNode* previous = next != nullptr ? order_.Previous(next) : order_.Last();
    node->parent = nullptr;
    if (previous != nullptr && previous->right == nullptr) {
        previous->right = node;
        node->parent = previous;
    } else if (next != nullptr) {
        next->left = node;
        node->parent = next;
    } else {
        root_ = node;
    }
    order_.InsertAfter(node, previous);
}

void CBinTree::InsertNode(CBinTreeNode* node) {
    node->left = nullptr;
    node->right = nullptr;
    node->outOfOrderWithNext = false;
    if (outOfOrder_ == 0) {
        LinkBySearch(node);
    } else {
        LinkAtSortedPlace(node);
        if (node->parent == nullptr) {
            order_.InsertAfter(node, nullptr);
        } else if (node->parent->left == node) {
            order_.InsertBefore(node, node->parent);
        } else {
            order_.InsertAfter(node, node->parent);
        }
    }
    ++count_;
    RememberItemOf(node);
    CheckWithNext(order_.Previous(node));
    CheckWithNext(node);
}

void CBinTree::InsertSorted(const std::vector<RankedNode>& sorted) {
    if (root_ == nullptr && !sorted.empty()) {
        LinkSorted(sorted);
        return;
    }
    std::vector<RankedNode> inserted = sorted;
    std::sort(inserted.begin(), inserted.end(),
              [](const RankedNode& a, const RankedNode& b) { return a.rank < b.rank; });
    for (const RankedNode& each : inserted) {
        InsertNode(each.node);
    }
}

void CBinTree::LinkSorted(const std::vector<RankedNode>& sorted) {
    // Single insertions into a tree that stays sorted put each node after every node it
    // does not sort before: the in-order sequence is a stable sort of the insertion order,
    // and each node hangs below the earlier-inserted of its two in-order neighbours.
    for (const RankedNode& each : sorted) {
        each.node->left = each.node->right = each.node->parent = nullptr;
    }
    const RankedNode root = LinkInHeapOrder(
        sorted, [](const RankedNode& each) { return each.rank; },
        [](const RankedNode& parent, const RankedNode& child, bool asLeft) {
            (asLeft ? parent.node->left : parent.node->right) = child.node;
            child.node->parent = parent.node;
        },
        [](const RankedNode&) {});
    root_ = root.node;
    count_ = static_cast<int>(sorted.size());
    nodesOf_.reserve(sorted.size());
    for (const RankedNode& each : sorted) {
        RememberItemOf(each.node);
    }
    Reindex();
}

bool CBinTree::OutOfOrder(const CBinTreeNode& node, const CBinTreeNode& next) const {
    // `next` is the first node of node's right subtree, which it must not sort before; or
    // `node` is the last of next's left subtree, which it must sort before.
    return node.right != nullptr ? Compare(next, node) == NodeOrder::Before
                                 : Compare(node, next) == NodeOrder::After;
}

void CBinTree::CheckWithNext(CBinTreeNode* node) {
    if (node == nullptr) {
        return;
    }
    const CBinTreeNode* next = order_.Next(node);
    const bool outOfOrder = next != nullptr && OutOfOrder(*node, *next);
    if (outOfOrder != node->outOfOrderWithNext) {
        node->outOfOrderWithNext = outOfOrder;
        outOfOrder_ += outOfOrder ? 1 : -1;
    }
}

void CBinTree::Reindex() {
    std::vector<CBinTreeNode*> sequence;
    sequence.reserve(static_cast<std::size_t>(count_));
    Traverse(TraverseOrder::InOrder, [&sequence](CBinTreeNode* node) {
        sequence.push_back(node);
        return 1;
    });
    order_.Assign(sequence);
    outOfOrder_ = 0;
    for (std::size_t at = 0; at < sequence.size(); ++at) {
        CBinTreeNode* node = sequence[at];
        node->outOfOrderWithNext = at + 1 < sequence.size() && OutOfOrder(*node, *sequence[at + 1]);
        outOfOrder_ += node->outOfOrderWithNext ? 1 : 0;
    }
}

void CBinTree::NoteOrderChange(const CItemInterface* item) {
    const auto [first, end] = nodesOf_.equal_range(item);
    for (auto held = first; held != end; ++held) {
        CheckWithNext(order_.Previous(held->second));
        CheckWithNext(held->second);
    }
}

void CBinTree::ForEachNodeOf(const CItemInterface* item,
                             const std::function<void(CBinTreeNode*)>& visit) const {
    const auto [first, end] = nodesOf_.equal_range(item);
    for (auto held = first; held != end; ++held) {
        visit(held->second);
    }
}

void CBinTree::RememberItemOf(CBinTreeNode* node) {
    nodesOf_.emplace(node->item, node);
}

void CBinTree::ForgetItemOf(CBinTreeNode* node) {
    const auto [first, end] = nodesOf_.equal_range(node->item);
    for (auto held = first; held != end; ++held) {
        if (held->second == node) {
            nodesOf_.erase(held);
            return;
        }
    }
}

CBinTreeNode* CBinTree::FindNode(const CItemInterface* item) const {
    const auto [held, end] = nodesOf_.equal_range(item);
    if (held == end) {
        return nullptr;
    }
    // Only an item held twice needs the paths from the root that tell post-order apart.
    CBinTreeNode* first = held->second;
    for (auto other = std::next(held); other != end; ++other) {
        if (PostOrderBefore(other->second, first)) {
            first = other->second;
        }
    }
    return first;
}

CBinTreeNode* CBinTree::NodeAt(int index) const {
    return order_.At(index);
}

CBinTreeNode* CBinTree::NextNode(const CBinTreeNode* node) const {
    return order_.Next(node);
}

int CBinTree::PlaceOf(const CItemInterface* item) const {
    const auto [held, end] = nodesOf_.equal_range(item);
    if (held == end) {
        return -1;
    }
    if (std::next(held) != end) {
        return kHeldMoreThanOnce;
    }
    return order_.PositionOf(held->second);
}

int CBinTree::GreatestDepth() const {
    int greatest = 0;
    std::vector<std::pair<const CBinTreeNode*, int>> pending;
    if (root_ != nullptr) {
        pending.push_back({root_, 1});
    }
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        greatest = std::max(greatest, depth);
        for (const CBinTreeNode* child : {node->left, node->right}) {
            if (child != nullptr) {
                pending.push_back({child, depth + 1});
            }
        }
    }
    return greatest;
}

bool CBinTree::RemoveItem(const CItemInterface* item) {
    CBinTreeNode* node = FindNode(item);
    if (node == nullptr) {
        return false;
    }
    CBinTreeNode* previous = order_.Previous(node);
    CBinTreeNode* next = order_.Next(node);
    CBinTreeNode* left = node->left;
    CBinTreeNode* right = node->right;
    // Each subtree moves as a whole: its root takes the insertion walk and keeps its
    // children. In a tree in order the left one takes the node's place and the right one
    // hangs below the node before it, the last of the left one, which leaves the in-order
    // sequence of the other nodes as it was. They are put there first, and walked only
    // when that leaves the tree out of order.
    CBinTreeNode** const nodeLink = node->parent == nullptr      ? &root_
                                    : node->parent->left == node ? &node->parent->left
                                                                 : &node->parent->right;
    CBinTreeNode** const rightLink = left != nullptr ? &previous->right : nodeLink;
    *nodeLink = nullptr;
    if (left != nullptr) {
        *nodeLink = left;
        left->parent = node->parent;
    }
    if (right != nullptr) {
        *rightLink = right;
        right->parent = left != nullptr ? previous : node->parent;
    }
    // Only the two pairs around the node change; the new one is checked here.
    const int othersOutOfOrder = outOfOrder_ - (node->outOfOrderWithNext ? 1 : 0) -
                                 (previous != nullptr && previous->outOfOrderWithNext ? 1 : 0);
    bool sequenceKept = true;
    if (othersOutOfOrder != 0 ||
        (previous != nullptr && next != nullptr && OutOfOrder(*previous, *next))) {
        *nodeLink = nullptr;
        *rightLink = nullptr;
        for (CBinTreeNode* subtree : {left, right}) {
            if (subtree != nullptr) {
                LinkAtSortedPlace(subtree);
            }
        }
        sequenceKept =
            (left == nullptr || *nodeLink == left) && (right == nullptr || *rightLink == right);
    }
    --count_;
    ForgetItemOf(node);
    if (node->outOfOrderWithNext) {
        --outOfOrder_;
    }
    if (sequenceKept) {
        order_.Erase(node);
        CheckWithNext(previous);
    } else {
        Reindex();
    }
    DeleteNode(node);
    return true;
}

void CBinTree::DeleteAllNodes() {
    Traverse(TraverseOrder::PostOrder, [this](CBinTreeNode* node) {
        DeleteNode(node);
        return 1;
    });
    root_ = nullptr;
    count_ = 0;
    order_.Clear();
    outOfOrder_ = 0;
    nodesOf_.clear();
}

}  // namespace nuv
