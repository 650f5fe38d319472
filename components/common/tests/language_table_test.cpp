/*
 * Checks LanguageTable: Set stores or replaces an id's text, and Find returns a pointer to the
 * stored text, or null for an id never set.
 */
#include "LanguageTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Texts set in any order, some ids again: each id finds its last text, others find none.
TEST(LanguageTable, FindsTheLastTextSetForEachIdInAnyOrder) {
    LanguageTable table;
    table.Set(200, u"two hundred");
    table.Set(300, u"three hundred");
    table.Set(100, u"one hundred");
    table.Set(250, u"two fifty");
    table.Set(200, u"two hundred again");
    table.Set(300, u"three hundred again");
    struct Case {
        UINT id;
        const char16_t* text;  // nullptr: none
    };
    const std::vector<Case> cases = {
        {100, u"one hundred"}, {200, u"two hundred again"},
        {250, u"two fifty"},   {300, u"three hundred again"},
        {99, nullptr},         {150, nullptr},
        {301, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CString* text = table.Find(c.id);
        if (c.text == nullptr) {
            EXPECT_EQ(text, nullptr);
        } else {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(*text, CString(c.text));
        }
    }
    // The table filled by Set in mixed order equals one listed by ascending id with only the last
    // text for each id.
    EXPECT_EQ(table, (LanguageTable{{100, u"one hundred"},
                                    {200, u"two hundred again"},
                                    {250, u"two fifty"},
                                    {300, u"three hundred again"}}));
}

TEST(LanguageTable, AnEmptyTableFindsNothing) {
    const LanguageTable table;
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.Find(0), nullptr);
}

}  // namespace
