// The tree's placement rules carried out literally, for comparing against CBinTree: every
// insertion walks from the root (a tie goes right), and a removed node's two subtrees each
// take that walk again with their children, whatever order the keys are in by then.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace nuv::test {

// Nodes are owned by nodes_ and found by serial. The key decides placement, while the serial is
// what the traversals report, so equal keys remain distinguishable.
class WalkedTree {
  public:
    void Add(int key, int serial) {
        nodes_.push_back(std::make_unique<Node>(Node{key, serial}));
        Link(nodes_.back().get());
    }

    // The node is cut from its parent, then its left and then its right subtree are relinked
    // whole. Each subtree hangs where its own root's key walks to, and the children inside it keep
    // their places.
    void Remove(int serial) {
        Node* node = Find(serial);
        if (node->parent == nullptr) {
            root_ = nullptr;
        } else if (node->parent->left == node) {
            node->parent->left = nullptr;
        } else {
            node->parent->right = nullptr;
        }
        for (Node* subtree : {node->left, node->right}) {
            if (subtree != nullptr) {
                Link(subtree);
            }
        }
        std::erase_if(nodes_, [node](const auto& held) { return held.get() == node; });
    }

    // Only the key changes, not the node's place, so later walks compare against the new key even
    // where it no longer fits the tree's order.
    void Rekey(int serial, int key) { Find(serial)->key = key; }

    std::vector<int> PreOrder() const {
        std::vector<int> serials;
        // Starts with root_ even when it is null; null entries are popped and skipped. Pushing
        // right before left makes the left subtree come out first.
        std::vector<const Node*> pending{root_};
        while (!pending.empty()) {
            const Node* node = pending.back();
            pending.pop_back();
            if (node != nullptr) {
                serials.push_back(node->serial);
                pending.push_back(node->right);
                pending.push_back(node->left);
            }
        }
        return serials;
    }

    std::vector<int> InOrder() const {
        std::vector<int> serials;
        std::vector<const Node*> pending;
        // Descends left pushing every node, then visits the deepest pending one and continues into
        // its right subtree.
        for (const Node* node = root_; node != nullptr || !pending.empty();) {
            for (; node != nullptr; node = node->left) {
                pending.push_back(node);
            }
            node = pending.back();
            pending.pop_back();
            serials.push_back(node->serial);
            node = node->right;
        }
        return serials;
    }

  private:
    struct Node {
        int key;
        int serial;
        Node* left = nullptr;
        Node* right = nullptr;
        Node* parent = nullptr;
    };

    void Link(Node* node) {
        node->parent = nullptr;
        if (root_ == nullptr) {
            root_ = node;
            return;
        }
        for (Node* at = root_;;) {
            // Strict less-than sends an equal key right: adding key 5 beside an existing 5
            // continues the walk in that node's right subtree.
            Node*& slot = node->key < at->key ? at->left : at->right;
            if (slot == nullptr) {
                slot = node;
                node->parent = at;
                return;
            }
            at = slot;
        }
    }

    Node* Find(int serial) const {
        for (const auto& node : nodes_) {
            if (node->serial == serial) {
                return node.get();
            }
        }
        return nullptr;
    }

    std::vector<std::unique_ptr<Node>> nodes_;
    Node* root_ = nullptr;
};

}  // namespace nuv::test
