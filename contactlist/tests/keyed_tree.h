// A CBinTree over integer keys, for checking the tree's mechanics without protocol items.
#pragma once

#include <array>
#include <vector>

#include "CBinTree.h"
#include "StableMerge.h"

namespace nuv::test {

struct KeyedNode : CBinTreeNode {
    int key = 0;
    int serial = 0;  // order of insertion, to tell equal keys apart
};

class KeyedTree : public CBinTree {
  public:
    ~KeyedTree() override { Clear(); }

    NodeOrder Compare(const CBinTreeNode& a, const CBinTreeNode& b) const override {
        return static_cast<const KeyedNode&>(a).key < static_cast<const KeyedNode&>(b).key
                   ? NodeOrder::Before
                   : NodeOrder::After;
    }
    void Clear() override { DeleteAllNodes(); }
    void DeleteNode(CBinTreeNode* node) override {
        ++deleted;
        delete static_cast<KeyedNode*>(node);
    }

    // The item of each node is a distinct tag address standing for the serial number.
    CItemInterface* Tag(int serial) { return reinterpret_cast<CItemInterface*>(&tags_.at(serial)); }

    void Add(int key) { InsertNode(Make(key)); }
    // The same keys as Add one by one would insert them, in one call.
    void AddAll(const std::vector<int>& keys) {
        std::vector<RankedNode> sorted;
        for (int key : keys) {
            sorted.push_back({Make(key), static_cast<int>(sorted.size())});
        }
        SortStably(sorted, [this](const RankedNode& a, const RankedNode& b) {
            return Compare(*a.node, *b.node) == NodeOrder::Before;
        });
        InsertSorted(sorted);
    }

    // The key of the node holding `serial` changes where it stands.
    void Rekey(int serial, int key) { static_cast<KeyedNode*>(FindNode(Tag(serial)))->key = key; }

    std::vector<int> Serials(TraverseOrder order) const {
        return Collect(order, &KeyedNode::serial);
    }
    std::vector<int> Keys(TraverseOrder order) const { return Collect(order, &KeyedNode::key); }

    int deleted = 0;

  private:
    KeyedNode* Make(int key) {
        auto* node = new KeyedNode;
        node->key = key;
        node->serial = nextSerial_;
        node->item = Tag(nextSerial_++);
        return node;
    }

    std::vector<int> Collect(TraverseOrder order, int KeyedNode::*field) const {
        std::vector<int> values;
        Traverse(order, [&](CBinTreeNode* node) {
            values.push_back(static_cast<KeyedNode*>(node)->*field);
            return 1;
        });
        return values;
    }

    std::vector<char> tags_ = std::vector<char>(60000);
    int nextSerial_ = 0;
};

}  // namespace nuv::test
