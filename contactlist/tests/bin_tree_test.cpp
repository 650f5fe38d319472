/*
 * Tests the binary tree through a keyed test tree whose items are tagged by insertion serial. The
 * tests cover the walk orders and how a zero from the visitor stops them, the order of equal keys,
 * lookup by position, removal from each node shape, and bulk insertion. Long mixed runs are
 * checked after every step against a tree built by plain walks from the root. Parent links are
 * checked after changes by counting what the root reaches. The last test builds a 50,000-node
 * chain on a 512 KiB stack.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

#include "keyed_tree.h"
#include "walked_tree.h"

namespace nuv::test {
namespace {

using Keys = std::vector<int>;

// Checks every child's parent link and returns the number of nodes reached from the root.
int CheckLinks(const CBinTreeNode* node, const CBinTreeNode* parent) {
    // Walks with its own stack of (node, expected parent) pairs rather than recursion, so the
    // 50,000-deep chain is checked too; null children are pushed and then skipped. Comparing the
    // result to Count() catches nodes that a broken link leaves unreachable.
    int reached = 0;
    std::vector<std::pair<const CBinTreeNode*, const CBinTreeNode*>> pending{{node, parent}};
    while (!pending.empty()) {
        auto [at, up] = pending.back();
        pending.pop_back();
        if (at == nullptr) {
            continue;
        }
        EXPECT_EQ(at->parent, up);
        ++reached;
        pending.push_back({at->left, at});
        pending.push_back({at->right, at});
    }
    return reached;
}

struct OrderCase {
    TraverseOrder order;
    Keys expected;
};

class TraversalOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(TraversalOrder, VisitsBalancedTreeInItsOrder) {
    KeyedTree tree;
    // Inserted in this order, the keys form a full tree of depth three: 4 at the root, 2 and 6
    // below it, and the leaves 1, 3, 5, 7. The expected pre- and post-order lists follow from that
    // shape.
    for (int key : {4, 2, 6, 1, 3, 5, 7}) {
        tree.Add(key);
    }
    EXPECT_EQ(tree.Keys(GetParam().order), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    AllOrders, TraversalOrder,
    testing::Values(OrderCase{TraverseOrder::InOrder, {1, 2, 3, 4, 5, 6, 7}},
                    OrderCase{TraverseOrder::ReverseInOrder, {7, 6, 5, 4, 3, 2, 1}},
                    OrderCase{TraverseOrder::PreOrder, {4, 2, 1, 3, 6, 5, 7}},
                    OrderCase{TraverseOrder::PostOrder, {1, 3, 2, 5, 7, 6, 4}}));

struct StopCase {
    TraverseOrder order;
    int visitsWhenFirstReturnsZero;
};

class TraversalStop : public testing::TestWithParam<StopCase> {};

TEST_P(TraversalStop, ZeroEndsOnlyInOrderAndPostOrder) {
    KeyedTree tree;
    for (int key : {4, 2, 6, 1, 3}) {
        tree.Add(key);
    }
    int visits = 0;
    // The visitor returns 0 at once. In-order and post-order stop after their first node, while
    // reverse in-order and pre-order go on to all five, as the expected counts record.
    tree.Traverse(GetParam().order, [&](CBinTreeNode*) {
        ++visits;
        return 0;
    });
    EXPECT_EQ(visits, GetParam().visitsWhenFirstReturnsZero);
}

INSTANTIATE_TEST_SUITE_P(AllOrders, TraversalStop,
                         testing::Values(StopCase{TraverseOrder::InOrder, 1},
                                         StopCase{TraverseOrder::ReverseInOrder, 5},
                                         StopCase{TraverseOrder::PreOrder, 5},
                                         StopCase{TraverseOrder::PostOrder, 1}));

TEST(BinTree, EqualKeysKeepInsertionOrderAndShapeFollowsIt) {
    KeyedTree tree;
    // Serials are insertion indexes 0 to 4. Equal keys keep arrival order, so in-order gives the
    // 1s (serials 2, 4) and then the 5s (0, 1, 3). Serial 0 is the root, 1 and 2 hang below it,
    // and 3 and 4 hang below those, hence depth 3.
    for (int key : {5, 5, 1, 5, 1}) {
        tree.Add(key);
    }
    EXPECT_EQ(tree.Serials(TraverseOrder::InOrder), (Keys{2, 4, 0, 1, 3}));
    EXPECT_EQ(tree.Root()->item, tree.Tag(0));
    EXPECT_EQ(tree.GreatestDepth(), 3);
    EXPECT_EQ(tree.Count(), 5);
}

TEST(BinTree, NodeAtCountsInOrderAndIsNullOutside) {
    KeyedTree tree;
    for (int key : {30, 10, 20}) {
        tree.Add(key);
    }
    // Position counts in key order, not arrival: 10, added second, is at 0. Positions past the
    // end, negative positions and any position of an empty tree give null.
    EXPECT_EQ(static_cast<KeyedNode*>(tree.NodeAt(0))->key, 10);
    EXPECT_EQ(static_cast<KeyedNode*>(tree.NodeAt(2))->key, 30);
    EXPECT_EQ(tree.NodeAt(3), nullptr);
    EXPECT_EQ(tree.NodeAt(-1), nullptr);
    KeyedTree empty;
    EXPECT_EQ(empty.NodeAt(0), nullptr);
}

struct RemoveCase {
    const char* name;
    Keys inserted;
    int removedSerial;  // -1: an item the tree does not hold
};

class BinTreeRemove : public testing::TestWithParam<RemoveCase> {};

TEST_P(BinTreeRemove, KeepsOrderOfOthersAndCountsOneLess) {
    KeyedTree tree;
    for (int key : GetParam().inserted) {
        tree.Add(key);
    }
    Keys expected = tree.Serials(TraverseOrder::InOrder);
    const int removed = GetParam().removedSerial;
    const int before = tree.Count();
    // The absent item is the tag of serial 59999, which none of these cases adds; removing it must
    // return false and delete nothing.
    CItemInterface* item = removed >= 0 ? tree.Tag(removed) : tree.Tag(59999);
    EXPECT_EQ(tree.RemoveItem(item), removed >= 0);
    if (removed >= 0) {
        std::erase(expected, removed);
        EXPECT_EQ(tree.Count(), before - 1);
        // `deleted` counts the nodes the tree has deleted, so exactly one node went with the item.
        EXPECT_EQ(tree.deleted, 1);
    } else {
        EXPECT_EQ(tree.Count(), before);
        EXPECT_EQ(tree.deleted, 0);
    }
    EXPECT_EQ(tree.Serials(TraverseOrder::InOrder), expected);
    // Besides order and count, every remaining parent link must be right and the item must no
    // longer be found.
    EXPECT_EQ(CheckLinks(tree.Root(), nullptr), tree.Count());
    EXPECT_EQ(tree.FindNode(item), nullptr);
}

// Serials are positions in `inserted`. "InnerWithTwoChildren" removes serial 1, key 30, whose
// children 20 and 40 have 35 and 45 below them. "EqualKeysAroundIt" removes the second of four 5s.
INSTANTIATE_TEST_SUITE_P(
    Cases, BinTreeRemove,
    testing::Values(RemoveCase{"RootWithTwoChildren", {50, 30, 70, 20, 40, 60, 80}, 0},
                    RemoveCase{"InnerWithTwoChildren", {50, 30, 70, 20, 40, 35, 45, 60}, 1},
                    RemoveCase{"InnerWithTwoChildrenOnRight", {50, 30, 70, 60, 80, 55, 65}, 2},
                    RemoveCase{"Leaf", {50, 30, 70}, 2},
                    RemoveCase{"OnlyLeftChild", {50, 30, 20, 25}, 1},
                    RemoveCase{"OnlyRightChild", {50, 70, 80, 75}, 1},
                    RemoveCase{"OnlyNode", {50}, 0},
                    RemoveCase{"EqualKeysAroundIt", {5, 5, 5, 1, 9, 5}, 1},
                    RemoveCase{"Absent", {50, 30, 70}, -1}),
    [](const testing::TestParamInfo<RemoveCase>& removeCase) { return removeCase.param.name; });

TEST(BinTree, RemoveTakesFirstNodeInPostOrderWhenItemIsHeldTwice) {
    KeyedTree tree;
    tree.Add(50);
    tree.Add(20);
    // A hand-made node placed by its key, 80, goes right of the root 50 yet carries the root's
    // item, so that item is held twice. Removing the item leaves serial 1 (key 20) and the root.
    auto* duplicate = new KeyedNode;
    duplicate->key = 80;
    duplicate->serial = 2;
    duplicate->item = tree.Tag(0);  // the root's item again, on the right
    tree.InsertNode(duplicate);
    ASSERT_TRUE(tree.RemoveItem(tree.Tag(0)));
    // Post-order meets the right-hand copy before the root.
    EXPECT_EQ(tree.Serials(TraverseOrder::InOrder), (Keys{1, 0}));
}

TEST(BinTree, PlaceIsTheInOrderPositionOfAnItemsOnlyNode) {
    std::mt19937 random(7);
    KeyedTree tree;
    // The 300 keys from 0 to 99 give many ties. Each node's place must equal the position NodeAt
    // found it at, an absent item gives -1, and a second node for serial 0's item gives
    // kHeldMoreThanOnce.
    for (int serial = 0; serial < 300; ++serial) {
        tree.Add(static_cast<int>(random() % 100));
    }
    for (int position = 0; position < tree.Count(); ++position) {
        const CBinTreeNode* node = tree.NodeAt(position);
        EXPECT_EQ(tree.PlaceOf(node->item), position);
    }
    EXPECT_EQ(tree.PlaceOf(tree.Tag(59999)), -1);
    auto* duplicate = new KeyedNode;
    duplicate->key = 50;
    duplicate->serial = 300;
    duplicate->item = tree.Tag(0);
    tree.InsertNode(duplicate);
    EXPECT_EQ(tree.PlaceOf(tree.Tag(0)), CBinTree::kHeldMoreThanOnce);
}

// Inserting a whole sequence at once gives the tree that inserting it node by node gives:
// the same shape (so the same pre- and post-order walks and the same first match of a
// search), the same order of ties, the same depth.
TEST(BinTree, SequenceInsertedAtOnceTakesTheShapeOfSingleInsertions) {
    std::mt19937 random(15);
    std::vector<int> shuffled(400);
    std::iota(shuffled.begin(), shuffled.end(), 0);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    std::vector<int> ties(300);
    for (int& key : ties) {
        key = static_cast<int>(random() % 7);
    }
    std::vector<int> sorted(300);
    std::iota(sorted.begin(), sorted.end(), 0);
    const std::vector<int> descending(sorted.rbegin(), sorted.rend());
    // The cases cover ties, the chains that sorted and descending input make, all keys equal, a
    // single key and none.
    const std::vector<std::pair<const char*, std::vector<int>>> cases = {{"random", shuffled},
                                                                         {"many ties", ties},
                                                                         {"sorted", sorted},
                                                                         {"descending", descending},
                                                                         {"all equal", Keys(50, 4)},
                                                                         {"one", {9}},
                                                                         {"none", {}}};
    for (const auto& [what, keys] : cases) {
        SCOPED_TRACE(what);
        KeyedTree single;
        for (int key : keys) {
            single.Add(key);
        }
        KeyedTree atOnce;
        atOnce.AddAll(keys);
        // Equal pre- and post-order serials mean the same shape, not only the same order.
        for (TraverseOrder order :
             {TraverseOrder::InOrder, TraverseOrder::PreOrder, TraverseOrder::PostOrder}) {
            EXPECT_EQ(atOnce.Serials(order), single.Serials(order));
        }
        EXPECT_EQ(atOnce.Count(), single.Count());
        EXPECT_EQ(atOnce.GreatestDepth(), single.GreatestDepth());
        EXPECT_EQ(CheckLinks(atOnce.Root(), nullptr), atOnce.Count());
        // Both find and remove the same nodes afterwards.
        for (std::size_t serial = 0; serial < keys.size(); serial += 37) {
            // Every 37th serial (0, 37, 74, ...) is removed from both trees, with pre-order
            // compared after each removal. So removal reshapes the bulk-built tree as it does the
            // other.
            const int tag = static_cast<int>(serial);
            EXPECT_TRUE(atOnce.RemoveItem(atOnce.Tag(tag)));
            EXPECT_TRUE(single.RemoveItem(single.Tag(tag)));
            EXPECT_EQ(atOnce.Serials(TraverseOrder::PreOrder),
                      single.Serials(TraverseOrder::PreOrder));
        }
    }
}

// Long runs of insertions, removals and keys changed in place (told to the tree, as the
// contact list tells it of a new status or name) leave the tree exactly as walks from the
// root make it: the same shape, so the same rows and the same place for the next node,
// whether the keys are in order at the time or not.
TEST(BinTree, PlacesAndRemovalsMatchWalksFromTheRootThroughChangedKeys) {
    struct Mix {
        const char* what;
        int keys;         // keys are drawn from 0..keys-1
        int rekeyEvery;   // 0: keys never change
        int removeEvery;  // of ten steps
    };
    // removeEvery is a chance in ten: 3 removes on about three steps in ten while anything is
    // held. Rekeying happens on steps divisible by rekeyEvery that drew no removal. The first mix,
    // with 100,000 possible keys, has almost no ties.
    const std::vector<Mix> mixes = {{"distinct keys, no changes", 100000, 0, 3},
                                    {"many ties, no changes", 6, 0, 4},
                                    {"keys changing often", 20, 3, 3},
                                    {"keys changing now and then", 50, 11, 2},
                                    {"mostly removals", 30, 5, 6}};
    for (const Mix& mix : mixes) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::string(mix.what) + ", seed " + std::to_string(seed));
            std::mt19937 random(seed);
            KeyedTree tree;
            WalkedTree walked;
            std::vector<int> held;  // serials in the tree
            int added = 0;
            for (int step = 0; step < 600; ++step) {
                const auto draw = [&](int below) { return static_cast<int>(random() % below); };
                const int key = draw(mix.keys);
                if (!held.empty() && draw(10) < mix.removeEvery) {
                    const std::size_t at =
                        static_cast<std::size_t>(draw(static_cast<int>(held.size())));
                    ASSERT_TRUE(tree.RemoveItem(tree.Tag(held[at])));
                    walked.Remove(held[at]);
                    held.erase(held.begin() + static_cast<std::ptrdiff_t>(at));
                } else if (!held.empty() && mix.rekeyEvery > 0 && step % mix.rekeyEvery == 0) {
                    const int serial =
                        held[static_cast<std::size_t>(draw(static_cast<int>(held.size())))];
                    // The tree is told only after the key has changed under it; the reference tree
                    // applies the same new key to that serial.
                    tree.Rekey(serial, key);
                    tree.NoteOrderChange(tree.Tag(serial));
                    walked.Rekey(serial, key);
                } else {
                    tree.Add(key);
                    walked.Add(key, added);
                    held.push_back(added++);
                }
                // Pre-order compared after every step pins the shape; in-order, the count and
                // every seventh NodeAt position pin order and lookup.
                ASSERT_EQ(tree.Serials(TraverseOrder::PreOrder), walked.PreOrder())
                    << "step " << step;
                const std::vector<int> inOrder = walked.InOrder();
                ASSERT_EQ(tree.Serials(TraverseOrder::InOrder), inOrder);
                ASSERT_EQ(tree.Count(), static_cast<int>(inOrder.size()));
                for (std::size_t position = 0; position < inOrder.size(); position += 7) {
                    ASSERT_EQ(
                        static_cast<KeyedNode*>(tree.NodeAt(static_cast<int>(position)))->serial,
                        inOrder[position]);
                }
                ASSERT_EQ(CheckLinks(tree.Root(), nullptr), tree.Count());
            }
        }
    }
}

TEST(BinTree, ClearDeletesEveryNode) {
    KeyedTree tree;
    for (int key : {3, 1, 2, 5, 4}) {
        tree.Add(key);
    }
    tree.Clear();
    EXPECT_EQ(tree.deleted, 5);
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_EQ(tree.Root(), nullptr);
    EXPECT_TRUE(tree.Keys(TraverseOrder::InOrder).empty());
}

// Runs `job` on a thread with a small stack, so that a walk that recursed once per node of
// a long chain would overflow it.
void RunOnSmallStack(const std::function<void()>& job) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 512 * 1024);
    pthread_t thread;
    auto entry = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    // The job goes to the thread as a pointer to the std::function, and the join below keeps `job`
    // alive for the whole run.
    ASSERT_EQ(pthread_create(&thread, &attributes, entry, const_cast<std::function<void()>*>(&job)),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

constexpr int kCount = 50000;

// Ascending keys each go right of the last, so the tree is a chain 50,000 deep, and post-order
// starts at its deepest node, kCount - 1. The three removals take the root, a middle link and the
// end. Clear then deletes the other 49,997 nodes, so `deleted` reaches kCount.
TEST(BinTree, SortedArrivalOfFiftyThousandMakesAChainThatEveryWalkSurvives) {
    RunOnSmallStack([] {
        KeyedTree tree;
        for (int key = 0; key < kCount; ++key) {
            tree.Add(key);
        }
        EXPECT_EQ(tree.GreatestDepth(), kCount);
        for (TraverseOrder order : {TraverseOrder::InOrder, TraverseOrder::ReverseInOrder,
                                    TraverseOrder::PreOrder, TraverseOrder::PostOrder}) {
            EXPECT_EQ(static_cast<int>(tree.Keys(order).size()), kCount);
        }
        EXPECT_EQ(tree.Keys(TraverseOrder::PostOrder).front(), kCount - 1);
        EXPECT_EQ(static_cast<KeyedNode*>(tree.NodeAt(kCount - 1))->key, kCount - 1);

        EXPECT_TRUE(tree.RemoveItem(tree.Tag(0)));           // the root
        EXPECT_TRUE(tree.RemoveItem(tree.Tag(kCount / 2)));  // the middle of the chain
        EXPECT_TRUE(tree.RemoveItem(tree.Tag(kCount - 1)));  // the deepest node
        EXPECT_EQ(tree.Count(), kCount - 3);
        const Keys keys = tree.Keys(TraverseOrder::InOrder);
        EXPECT_EQ(static_cast<int>(keys.size()), kCount - 3);
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
        EXPECT_EQ(CheckLinks(tree.Root(), nullptr), kCount - 3);
        tree.Clear();
        EXPECT_EQ(tree.deleted, kCount);
    });
}

}  // namespace
}  // namespace nuv::test
