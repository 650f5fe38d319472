#include "CBinTree.h"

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
}

CBinTreeNode* CBinTree::FindNode(const CItemInterface* item) const {
    CBinTreeNode* found = nullptr;
    Traverse(TraverseOrder::PostOrder, [&](CBinTreeNode* node) {
        if (node->item != item) {
            return 1;
        }
        found = node;
        return 0;
    });
    return found;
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
}

}  // namespace nuv
