/*
 * Checks how a contact's history file is named, what its head holds and how it is read back, and
 * how the store rule treats a contact with no group. Each test gets a fresh settings device and a
 * contact list model holding Anna, who is in a group, and Boris, whose group is empty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ContactListModel.h"
#include "HistoryOfContact.h"
#include "SettingsCatalogue.h"
#include "SettingsTestDevice.h"

namespace {

class HistoryOfContactTest : public SettingsTestDevice {
  protected:
    protocol::ContactListModel model_{nullptr};
    CCLItem* grouped_ = model_.AddContact({u"111", u"Anna", u"Friends", ContactStatus::Online});
    CCLItem* ungrouped_ = model_.AddContact({u"222", u"Boris", u"", ContactStatus::Offline});
};

TEST_F(HistoryOfContactTest, FileIsNamedByKeyAndHeadedByDisplayName) {
    ASSERT_EQ(AppendHistoryMessage(grouped_, kSentMessageFlags, 5, u"hello"), 0);
    EXPECT_EQ(GetHistoryPath(grouped_), u"\\Program Files\\NUV\\History\\1_111.hlg");
    const std::vector<BYTE> file = ReadDeviceFile(u"\\Program Files\\NUV\\History\\1_111.hlg");
    // After the first 44 bytes come 13 more: a two-byte length of 4, then '111' and its zero, then
    // a length of 5, then 'Anna' and its zero.
    ASSERT_GT(file.size(), 44u + 2 + 4 + 2 + 5);
    EXPECT_EQ(std::vector<BYTE>(file.begin() + 44, file.begin() + 44 + 2 + 4 + 2 + 5),
              (std::vector<BYTE>{0, 4, '1', '1', '1', 0, 0, 5, 'A', 'n', 'n', 'a', 0}));
    std::vector<CTLVCol> records;
    ASSERT_EQ(LoadHistory(grouped_, records), 0);
    EXPECT_EQ(records.size(), 1u);
}

TEST_F(HistoryOfContactTest, UnlistedHistoryRuleLooksAtTheNoGroupList) {
    WriteSaveHistory(1);
    WriteSaveUnlistedHistory(0);
    // With unlisted history off, Boris is refused only when a list is given; with no list he is
    // stored.
    EXPECT_TRUE(ShouldStoreHistory(grouped_, &model_.List()));
    EXPECT_FALSE(ShouldStoreHistory(ungrouped_, &model_.List()));
    EXPECT_TRUE(ShouldStoreHistory(ungrouped_, nullptr));
    WriteSaveUnlistedHistory(1);
    EXPECT_TRUE(ShouldStoreHistory(ungrouped_, &model_.List()));
}

}  // namespace
