#include "CCLItemsBinTree.h"

#include "CItemInterface.h"
#include "win32/gdi.h"

namespace nuv {

CCLItemsBinTree::~CCLItemsBinTree() {
    Clear();
}

NodeOrder CCLItemsBinTree::Compare(const CBinTreeNode& a, const CBinTreeNode& b) const {
    if (a.pinned != 0 && b.pinned == 0) {
        return NodeOrder::Before;
    }
    if (b.pinned != 0 && a.pinned == 0) {
        return NodeOrder::After;
    }
    return a.item->IsLess(b.item) != 0 ? NodeOrder::Before : NodeOrder::After;
}

void CCLItemsBinTree::Clear() {
    DeleteAllNodes();
}

void CCLItemsBinTree::DeleteNode(CBinTreeNode* node) {
    if (node->image != nullptr) {
        DeleteObject(node->image);
    }
    delete node;
}

void CCLItemsBinTree::Insert(CItemInterface* item, int pinned) {
    auto* node = new CBinTreeNode;
    node->item = item;
    node->pinned = pinned;
    InsertNode(node);
}

void CCLItemsBinTree::InsertUnpinned(const std::vector<CItemInterface*>& items) {
    std::vector<CBinTreeNode*> nodes;
    nodes.reserve(items.size());
    for (CItemInterface* item : items) {
        auto* node = new CBinTreeNode;
        node->item = item;
        nodes.push_back(node);
    }
    InsertNodes(nodes);
}

void CCLItemsBinTree::Remove(const CItemInterface* item) {
    RemoveItem(item);
}

void CCLItemsBinTree::RemoveAll(const CItemInterface* item) {
    while (RemoveItem(item)) {
    }
}

bool CCLItemsBinTree::Contains(const CItemInterface* item) const {
    return FindNode(item) != nullptr;
}

CItemInterface* CCLItemsBinTree::ItemAt(int index) const {
    const CBinTreeNode* node = NodeAt(index);
    return node != nullptr ? node->item : nullptr;
}

void CCLItemsBinTree::DropImages() {
    Traverse(TraverseOrder::InOrder, [](CBinTreeNode* node) {
        if (node->image != nullptr) {
            DeleteObject(node->image);
            node->image = nullptr;
        }
        return 1;
    });
}

}  // namespace nuv
