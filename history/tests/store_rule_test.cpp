/*
 * Checks the form of ShouldStoreHistory that takes a callback asking whether the contact is in the
 * no-group list, deciding from the two settings.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HistoryStoreRule.h"
#include "SettingsCatalogue.h"
#include "SettingsTestDevice.h"

namespace {

class StoreRuleTest : public SettingsTestDevice {};

TEST_F(StoreRuleTest, DecidesFromBothSettingsAndTheNoGroupList) {
    struct Case {
        int saveHistory;
        int saveUnlisted;
        bool inNoGroupList;
        bool stored;
        bool listAsked;
    };
    const std::vector<Case> cases = {
        {0, 1, false, false, false}, {0, 0, true, false, false}, {1, 1, true, true, false},
        {1, 0, false, true, true},   {1, 0, true, false, true},
    };
    for (const Case& c : cases) {
        WriteSaveHistory(c.saveHistory);
        WriteSaveUnlistedHistory(c.saveUnlisted);
        bool asked = false;
        // The callback notes that it was called. The list is asked only when history is on and
        // unlisted history is off, as the listAsked column shows.
        EXPECT_EQ(ShouldStoreHistory([&] {
                      asked = true;
                      return c.inNoGroupList;
                  }),
                  c.stored);
        EXPECT_EQ(asked, c.listAsked);
    }
}

}  // namespace
