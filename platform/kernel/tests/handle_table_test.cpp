// The one handle table: numbers are never given out twice and each kind keeps its own objects.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "kernel/handle_table.h"

namespace platform {
namespace {

struct Apple {
    int size = 0;
};
struct Pear {
    int size = 0;
};

TEST(HandleTable, HandlesAreNeverReusedAndStaleOnesFindNothing) {
    auto& apples = HandleTable<Apple>::Of();
    std::set<void*> seen;
    void* stale = apples.Add(std::make_shared<Apple>());
    ASSERT_TRUE(apples.Remove(stale));
    seen.insert(stale);
    for (int i = 0; i < 100; ++i) {
        void* handle = apples.Add(std::make_shared<Apple>(Apple{i}));
        EXPECT_TRUE(seen.insert(handle).second) << "handle given out twice";
        EXPECT_EQ(apples.Find(handle)->size, i);
        EXPECT_EQ(apples.Peek(handle), apples.Find(handle).get());
        apples.Remove(handle);
    }
    EXPECT_EQ(apples.Find(stale), nullptr);
    EXPECT_EQ(apples.Peek(stale), nullptr);
    EXPECT_EQ(apples.Remove(stale), nullptr);
}

TEST(HandleTable, AHandleOfOneKindIsNotFoundAsAnother) {
    void* apple = HandleTable<Apple>::Of().Add(std::make_shared<Apple>(Apple{3}));
    void* pear = HandleTable<Pear>::Of().Add(std::make_shared<Pear>(Pear{5}));
    EXPECT_NE(apple, pear);
    EXPECT_EQ(HandleTable<Pear>::Of().Find(apple), nullptr);
    EXPECT_EQ(HandleTable<Pear>::Of().Peek(apple), nullptr);
    EXPECT_EQ(HandleTable<Pear>::Of().Remove(apple), nullptr);
    EXPECT_EQ(HandleTable<Apple>::Of().Find(apple)->size, 3);
    HandleTable<Apple>::Of().Remove(apple);
    HandleTable<Pear>::Of().Remove(pear);
}

TEST(HandleTable, RemoveIfTakesOnlyWhatItAccepts) {
    auto& apples = HandleTable<Apple>::Of();
    void* apple = apples.Add(std::make_shared<Apple>(Apple{4}));
    const auto small = [](const Apple& candidate) { return candidate.size < 4; };
    EXPECT_EQ(apples.RemoveIf(apple, small), nullptr);
    ASSERT_NE(apples.Find(apple), nullptr);
    const auto removed =
        apples.RemoveIf(apple, [](const Apple& candidate) { return candidate.size == 4; });
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->size, 4);
    EXPECT_EQ(apples.Find(apple), nullptr);
    EXPECT_EQ(apples.RemoveIf(apple, [](const Apple&) { return true; }), nullptr);
}

TEST(HandleTable, VisitsOnlyLiveObjectsAndMayLookUpWhileVisiting) {
    auto& pears = HandleTable<Pear>::Of();
    void* kept = pears.Add(std::make_shared<Pear>(Pear{1}));
    void* gone = pears.Add(std::make_shared<Pear>(Pear{2}));
    pears.Remove(gone);
    int total = 0;
    pears.ForEach([&](const Pear& pear) {
        total += pear.size;
        EXPECT_NE(pears.Find(kept), nullptr);
    });
    EXPECT_EQ(total, 1);
    EXPECT_TRUE(pears.AnyOf([](const Pear& pear) { return pear.size == 1; }));
    EXPECT_FALSE(pears.AnyOf([](const Pear& pear) { return pear.size == 2; }));
    pears.Remove(kept);
}

}  // namespace
}  // namespace platform
