#include "CBinTree.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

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

// The positions 0..n-1 sorted stably by `before` (true when the first sorts before the
// second): a merge sort, which stays within bounds whatever the ordering answers.
template <class Before>
std::vector<int> StableOrder(int count, Before before) {
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> merged(order.size());
    for (std::size_t width = 1; width < order.size(); width *= 2) {
        for (std::size_t start = 0; start < order.size(); start += 2 * width) {
            const std::size_t middle = std::min(start + width, order.size());
            const std::size_t end = std::min(start + 2 * width, order.size());
            std::size_t left = start;
            std::size_t right = middle;
            std::size_t out = start;
            while (left < middle && right < end) {
                merged[out++] = before(order[right], order[left]) ? order[right++] : order[left++];
            }
            while (left < middle) {
                merged[out++] = order[left++];
            }
            while (right < end) {
                merged[out++] = order[right++];
            }
        }
        order.swap(merged);
    }
    return order;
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
        ++count_;
        if (greatestDepth_ < 1) {
            greatestDepth_ = 1;
        }
        return;
    }
    int depth = 1;
    CBinTreeNode* at = root_;
    for (;;) {
        ++depth;
        CBinTreeNode*& slot = Compare(*node, *at) == NodeOrder::Before ? at->left : at->right;
        if (slot == nullptr) {
            slot = node;
            node->parent = at;
            break;
        }
        at = slot;
    }
    ++count_;
    if (depth > greatestDepth_) {
        greatestDepth_ = depth;
    }
}

void CBinTree::InsertNode(CBinTreeNode* node) {
    node->left = nullptr;
    node->right = nullptr;
    LinkAtSortedPlace(node);
    Index(node);
}

void CBinTree::InsertNodes(const std::vector<CBinTreeNode*>& nodes) {
    if (root_ != nullptr || nodes.size() < 2) {
        for (CBinTreeNode* node : nodes) {
            InsertNode(node);
        }
        return;
    }
    // Single insertions into a tree that stays sorted put each node after every node it
    // does not sort before: the in-order sequence is a stable sort of the insertion order,
    // and each node hangs below the earlier-inserted of its two in-order neighbours.
    const std::vector<int> order = StableOrder(static_cast<int>(nodes.size()), [&](int a, int b) {
        return Compare(*nodes[static_cast<std::size_t>(a)], *nodes[static_cast<std::size_t>(b)]) ==
               NodeOrder::Before;
    });
    std::vector<CBinTreeNode*> sorted;
    sorted.reserve(nodes.size());
    for (int position : order) {
        sorted.push_back(nodes[static_cast<std::size_t>(position)]);
    }
    LinkSorted(sorted, order);
}

void CBinTree::LinkSorted(const std::vector<CBinTreeNode*>& sorted,
                          const std::vector<int>& inserted) {
    for (CBinTreeNode* node : sorted) {
        node->left = node->right = node->parent = nullptr;
    }
    // The nodes on the right edge of the tree built so far, root first.
    std::vector<std::size_t> rightEdge;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        CBinTreeNode* below = nullptr;
        while (!rightEdge.empty() && inserted[rightEdge.back()] > inserted[i]) {
            below = sorted[rightEdge.back()];
            rightEdge.pop_back();
        }
        if (below != nullptr) {
            sorted[i]->left = below;
            below->parent = sorted[i];
        }
        if (!rightEdge.empty()) {
            sorted[rightEdge.back()]->right = sorted[i];
            sorted[i]->parent = sorted[rightEdge.back()];
        }
        rightEdge.push_back(i);
    }
    root_ = sorted[rightEdge.front()];
    count_ = static_cast<int>(sorted.size());
    // A node's depth is the depth it was inserted at: single insertions never move nodes.
    std::vector<std::pair<CBinTreeNode*, int>> pending{{root_, 1}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        greatestDepth_ = std::max(greatestDepth_, depth);
        Index(node);
        for (CBinTreeNode* child : {node->left, node->right}) {
            if (child != nullptr) {
                pending.push_back({child, depth + 1});
            }
        }
    }
}

void CBinTree::Index(CBinTreeNode* node) {
    nodesOf_[node->item].push_back(node);
}

void CBinTree::Unindex(CBinTreeNode* node) {
    const auto found = nodesOf_.find(node->item);
    if (found == nodesOf_.end()) {
        return;
    }
    std::erase(found->second, node);
    if (found->second.empty()) {
        nodesOf_.erase(found);
    }
}

CBinTreeNode* CBinTree::FindNode(const CItemInterface* item) const {
    const auto found = nodesOf_.find(item);
    if (found == nodesOf_.end() || found->second.empty()) {
        return nullptr;
    }
    CBinTreeNode* first = found->second.front();
    for (CBinTreeNode* node : found->second) {
        if (PostOrderBefore(node, first)) {
            first = node;
        }
    }
    return first;
}

CBinTreeNode* CBinTree::NodeAt(int index) const {
    CBinTreeNode* found = nullptr;
    int position = 0;
    Traverse(TraverseOrder::InOrder, [&](CBinTreeNode* node) {
        if (position != index) {
            ++position;
            return 1;
        }
        found = node;
        return 0;
    });
    return found;
}

bool CBinTree::RemoveItem(const CItemInterface* item) {
    CBinTreeNode* node = FindNode(item);
    if (node == nullptr) {
        return false;
    }
    const int remembered = count_;
    if (node->parent == nullptr) {
        root_ = nullptr;
    } else if (node->parent->left == node) {
        node->parent->left = nullptr;
    } else {
        node->parent->right = nullptr;
    }
    // Each subtree moves as a whole: its root takes the insertion walk and keeps its
    // children, which leaves the in-order sequence of the other nodes as it was.
    for (CBinTreeNode* subtree : {node->left, node->right}) {
        if (subtree != nullptr) {
            LinkAtSortedPlace(subtree);
        }
    }
    count_ = remembered - 1;
    Unindex(node);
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
    nodesOf_.clear();
}

}  // namespace nuv
