/*
 * Keeps CBinTree nodes in a treap ordered by position, with the links in each node's order field
 * and subtree sizes for counting. An insert links the node as a leaf at its in-order place, then
 * rotates it up while its priority is below its parent's. Erase rotates a node down until it has
 * at most one child, then unlinks it. Each link change fixes the sizes along the path to the root,
 * so At, PositionOf and FirstWhere can work by counting. Priorities come from a xorshift state
 * kept in the index, so the tree's shape depends on the order of calls.
 */
#include "InOrderIndex.h"

#include "CBinTree.h"
#include "HeapOrderedLinks.h"

namespace nuv {
namespace {

InOrderLinks& Links(CBinTreeNode* node) {
    return node->order;
}

int SizeOf(const CBinTreeNode* node) {
    return node != nullptr ? node->order.size : 0;
}

void Resize(CBinTreeNode* node) {
    // Sizes are summed from the children, so the children's sizes must already be right.
    Links(node).size = 1 + SizeOf(node->order.left) + SizeOf(node->order.right);
}

CBinTreeNode* Leftmost(CBinTreeNode* node) {
    while (node->order.left != nullptr) {
        node = node->order.left;
    }
    return node;
}

CBinTreeNode* Rightmost(CBinTreeNode* node) {
    while (node->order.right != nullptr) {
        node = node->order.right;
    }
    return node;
}

}  // namespace

std::uint32_t InOrderIndex::NextPriority() {
    // xorshift: priorities that look random keep the treap's depth logarithmic.
    nextPriority_ ^= nextPriority_ << 13;
    // The xorshift steps map a nonzero state to a nonzero state, so the nonzero seed never yields
    // a stuck zero.
    nextPriority_ ^= nextPriority_ >> 17;
    nextPriority_ ^= nextPriority_ << 5;
    return nextPriority_;
}

void InOrderIndex::Assign(const std::vector<CBinTreeNode*>& sequence) {
    if (sequence.empty()) {
        root_ = nullptr;
        return;
    }
    for (CBinTreeNode* node : sequence) {
        // Every link is reset, dropping any old index links. Each node gets a fresh priority and a
        // size of 1 for Resize to correct.
        Links(node) = InOrderLinks{nullptr, nullptr, nullptr, NextPriority(), 1};
    }
    // Priorities are the keys, so the result is a min-heap on priority. Resize runs children
    // before parents, so each sum uses finished sizes.
    root_ = LinkInHeapOrder(
        sequence, [](const CBinTreeNode* node) { return node->order.priority; },
        [](CBinTreeNode* parent, CBinTreeNode* child, bool asLeft) {
            (asLeft ? Links(parent).left : Links(parent).right) = child;
            Links(child).parent = parent;
        },
        Resize);
}

void InOrderIndex::LinkAsLeaf(CBinTreeNode* node, CBinTreeNode* parent, bool asLeft) {
    Links(node) = InOrderLinks{nullptr, nullptr, parent, NextPriority(), 1};
    if (parent == nullptr) {
        root_ = node;
        return;
    }
    (asLeft ? Links(parent).left : Links(parent).right) = node;
    // Each ancestor gains one node now. RotateUp recomputes the two nodes it swaps, so the sizes
    // stay right through the rotations.
    for (CBinTreeNode* above = parent; above != nullptr; above = above->order.parent) {
        ++Links(above).size;
    }
    // Min-heap order: for example, a node with priority 5 under a parent with priority 9 rises
    // above it.
    while (node->order.parent != nullptr &&
           node->order.parent->order.priority > node->order.priority) {
        RotateUp(node);
    }
}

// The node must have a parent. The node's inner child moves to the old parent, which keeps the
// in-order sequence unchanged.
void InOrderIndex::RotateUp(CBinTreeNode* node) {
    CBinTreeNode* parent = node->order.parent;
    CBinTreeNode* grandparent = parent->order.parent;
    if (parent->order.left == node) {
        Links(parent).left = node->order.right;
        if (node->order.right != nullptr) {
            Links(node->order.right).parent = parent;
        }
        Links(node).right = parent;
    } else {
        Links(parent).right = node->order.left;
        if (node->order.left != nullptr) {
            Links(node->order.left).parent = parent;
        }
        Links(node).left = parent;
    }
    Links(parent).parent = node;
    Links(node).parent = grandparent;
    if (grandparent == nullptr) {
        root_ = node;
    } else if (grandparent->order.left == parent) {
        Links(grandparent).left = node;
    } else {
        Links(grandparent).right = node;
    }
    // The parent is resized first because it is now the node's child, and the node's size includes
    // it.
    Resize(parent);
    Resize(node);
}

void InOrderIndex::InsertAfter(CBinTreeNode* node, CBinTreeNode* after) {
    if (after == nullptr) {
        if (root_ == nullptr) {
            LinkAsLeaf(node, nullptr, false);
        } else {
            // The leftmost node has no left child, so hanging the node there makes it first.
            LinkAsLeaf(node, Leftmost(root_), true);
        }
    } else if (after->order.right == nullptr) {
        LinkAsLeaf(node, after, false);
    } else {
        // When after has a right subtree, its successor is that subtree's leftmost node, whose
        // left slot is empty and sits right after after.
        LinkAsLeaf(node, Leftmost(after->order.right), true);
    }
}

void InOrderIndex::InsertBefore(CBinTreeNode* node, CBinTreeNode* before) {
    // A null before appends after Last(). A first or only node has no Previous, and on an empty
    // index Last() is null, so both cases go to the first place.
    InsertAfter(node, before != nullptr ? Previous(before) : Last());
}

void InOrderIndex::Erase(CBinTreeNode* node) {
    // Raising the child with the lower priority keeps the heap order while the node sinks.
    while (node->order.left != nullptr && node->order.right != nullptr) {
        CBinTreeNode* left = node->order.left;
        CBinTreeNode* right = node->order.right;
        RotateUp(left->order.priority < right->order.priority ? left : right);
    }
    CBinTreeNode* child = node->order.left != nullptr ? node->order.left : node->order.right;
    CBinTreeNode* parent = node->order.parent;
    if (child != nullptr) {
        Links(child).parent = parent;
    }
    if (parent == nullptr) {
        root_ = child;
    } else if (parent->order.left == node) {
        Links(parent).left = child;
    } else {
        Links(parent).right = child;
    }
    // The rotations above already resized the nodes they moved; every node from the old parent up
    // now loses one.
    for (CBinTreeNode* above = parent; above != nullptr; above = above->order.parent) {
        --Links(above).size;
    }
    // The links go back to their defaults, so the erased node keeps no stale pointers.
    Links(node) = InOrderLinks{};
}

CBinTreeNode* InOrderIndex::Next(const CBinTreeNode* node) const {
    if (node->order.right != nullptr) {
        return Leftmost(node->order.right);
    }
    // Climbs while coming up from a right child. The first ancestor reached from its left is next,
    // or null past the last node.
    while (node->order.parent != nullptr && node->order.parent->order.right == node) {
        node = node->order.parent;
    }
    return node->order.parent;
}

CBinTreeNode* InOrderIndex::Previous(const CBinTreeNode* node) const {
    if (node->order.left != nullptr) {
        return Rightmost(node->order.left);
    }
    while (node->order.parent != nullptr && node->order.parent->order.left == node) {
        node = node->order.parent;
    }
    return node->order.parent;
}

CBinTreeNode* InOrderIndex::Last() const {
    return root_ != nullptr ? Rightmost(root_) : nullptr;
}

CBinTreeNode* InOrderIndex::At(int position) const {
    if (position < 0 || position >= SizeOf(root_)) {
        return nullptr;
    }
    CBinTreeNode* node = root_;
    for (;;) {
        // Descends by counting. For example, position 4 with a left size of 3 goes right as
        // position 0.
        const int before = SizeOf(node->order.left);
        if (position == before) {
            return node;
        }
        if (position < before) {
            node = node->order.left;
        } else {
            position -= before + 1;
            node = node->order.right;
        }
    }
}

int InOrderIndex::PositionOf(const CBinTreeNode* node) const {
    int position = SizeOf(node->order.left);
    for (; node->order.parent != nullptr; node = node->order.parent) {
        const CBinTreeNode* parent = node->order.parent;
        if (parent->order.right == node) {
            // Each step up from a right child adds the parent's left subtree plus the parent
            // itself.
            position += SizeOf(parent->order.left) + 1;
        }
    }
    return position;
}

CBinTreeNode* InOrderIndex::FirstWhere(
    const std::function<bool(const CBinTreeNode&)>& stops) const {
    // A binary search that needs stops to be monotone. When stops holds, the answer is this node
    // or lies left of it; otherwise it lies to the right.
    CBinTreeNode* found = nullptr;
    for (CBinTreeNode* node = root_; node != nullptr;) {
        if (stops(*node)) {
            found = node;
            node = node->order.left;
        } else {
            node = node->order.right;
        }
    }
    return found;
}

}  // namespace nuv
