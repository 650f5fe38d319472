#include <gtest/gtest.h>
#include "CCLGroup.h"
#include "CCLItem.h"

namespace {

struct Case {
    const char16_t* name;
    ContactStatus status;
    const char16_t* otherName;
    ContactStatus otherStatus;
    int less;
};

TEST(ContactOrder, OnlineFirstThenByNameIgnoringCase) {
    using S = ContactStatus;
    const Case cases[] = {
        {u"Zed", S::Online, u"Anna", S::Offline, 1},
        {u"Anna", S::Offline, u"Zed", S::Online, 0},
        {u"Zed", S::Away, u"Anna", S::Offline, 1},  // every status but offline is online
        {u"Zed", S::Invisible, u"Anna", S::Offline, 1},
        {u"anna", S::Online, u"Bob", S::Online, 1},
        {u"Bob", S::Online, u"anna", S::Online, 0},
        {u"anna", S::Offline, u"Bob", S::Offline, 1},
        {u"ANNA", S::Online, u"anna", S::Online, 0},  // equal names keep their order
        {u"anna", S::Online, u"ANNA", S::Online, 0},
        {u"Émile", S::Online, u"émile", S::Online, 0},
        {u"Ann", S::Online, u"Anna", S::Online, 1},
    };
    for (const auto& c : cases) {
        CCLItem item(nullptr, u"10001", c.name, c.status);
        CCLItem other(nullptr, u"10002", c.otherName, c.otherStatus);
        EXPECT_EQ(item.IsLess(&other), c.less)
            << CString(c.name).ToUTF8() << " vs " << CString(c.otherName).ToUTF8();
    }
}

// The order follows a new name at once (the contact list re-sorts a renamed contact).
TEST(ContactOrder, ARenamedContactSortsByItsNewName) {
    CCLItem item(nullptr, u"10001", u"Zed", ContactStatus::Online);
    CCLItem other(nullptr, u"10002", u"bob", ContactStatus::Online);
    EXPECT_EQ(item.IsLess(&other), 0);
    item.SetName(u"Abe");
    EXPECT_EQ(item.IsLess(&other), 1);
    other.SetName(u"ABBA");
    EXPECT_EQ(item.IsLess(&other), 0);
    EXPECT_EQ(other.IsLess(&item), 1);
}

TEST(ContactOrder, ComparesWithAnyRowThroughItsInterface) {
    CCLItem offline(nullptr, u"10001", u"Anna", ContactStatus::Offline);
    CCLGroup group(nullptr, u"Friends");
    // A group has no presence: an online contact sorts before it, names decide otherwise.
    CCLItem online(nullptr, u"10002", u"Zed", ContactStatus::Online);
    EXPECT_EQ(online.IsLess(&group), 1);
    EXPECT_EQ(offline.IsLess(&group), 1);
    EXPECT_EQ(group.IsLess(&offline), 0);
    EXPECT_EQ(offline.IsLess(nullptr), 0);
}

}  // namespace
