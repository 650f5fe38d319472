// Linking a sequence, in one pass, into the binary tree whose in-order walk is that sequence
// and in which every node's key is below its children's keys: the shape that inserting the
// nodes one by one in the order of their keys gives, as an unbalanced tree does with
// insertion ranks and a treap with its priorities.
#pragma once

#include <vector>

namespace nuv {

// `link(parent, child, asLeft)` joins two nodes; `complete(node)` is told once the subtree
// below a node is final, children before their parents. Keys are distinct. Returns the
// root; `sequence` must not be empty.
template <class Node, class Key, class Link, class Complete>
Node LinkInHeapOrder(const std::vector<Node>& sequence, Key key, Link link, Complete complete) {
    // The right edge of the tree built so far, root first: each node takes below it, as
    // its left subtree, the part of the edge whose keys are greater.
    std::vector<Node> rightEdge;
    for (const Node& node : sequence) {
        bool hasBelow = false;
        Node below{};
        while (!rightEdge.empty() && key(rightEdge.back()) > key(node)) {
            below = rightEdge.back();
            hasBelow = true;
            rightEdge.pop_back();
            complete(below);
        }
        if (hasBelow) {
            link(node, below, true);
        }
        if (!rightEdge.empty()) {
            link(rightEdge.back(), node, false);
        }
        rightEdge.push_back(node);
    }
    const Node root = rightEdge.front();
    for (; !rightEdge.empty(); rightEdge.pop_back()) {
        complete(rightEdge.back());
    }
    return root;
}

}  // namespace nuv
