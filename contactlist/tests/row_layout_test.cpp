// A layout built only as far as a given row is the start of the whole layout, holds that row
// and shows the same rows up to it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CCLGroup.h"
#include "CCLStatusItem.h"
#include "ContactListModel.h"
#include "RowLayout.h"
#include "RowLooks.h"

namespace nuv::test {
namespace {

bool SameSegment(const RowSegment& a, const RowSegment& b) {
    return a.kind == b.kind && a.header == b.header && a.headerCount == b.headerCount &&
           a.entry == b.entry && a.tree == b.tree && a.inGroupLoop == b.inGroupLoop;
}

class PartLayout : public testing::Test {
  protected:
    PartLayout() {
        // Three groups of online and offline contacts, the second collapsed, one empty
        // group, and contacts in no group.
        const int sizes[][2] = {{2, 3}, {1, 2}, {0, 0}, {3, 1}};
        int uin = 1001;
        for (const auto& size : sizes) {
            auto entry = std::make_unique<CCLGroupEntry>(model_.AddGroup(u"G"));
            for (int online = 0; online < size[0] + size[1]; ++online) {
                const std::u16string digits = Digits(uin++);
                CCLItem* item = model_.AddContact(
                    {digits, digits, u"G",
                     online < size[0] ? ContactStatus::Online : ContactStatus::Offline});
                (online < size[0] ? entry->online : entry->offline).Insert(item, 0);
                (online < size[0] ? online_ : offline_).Insert(item, 0);
            }
            groups_.push_back(std::move(entry));
        }
        groups_[1]->expanded = 0;
        for (int i = 0; i < 2; ++i) {
            const std::u16string digits = Digits(uin++);
            ungrouped_.Insert(model_.AddContact({digits, digits, u"", ContactStatus::Offline}), 0);
        }
    }

    static std::u16string Digits(int number) {
        const std::string digits = std::to_string(number);
        return {digits.begin(), digits.end()};
    }

    RowLayoutSource Source(int showGroups, int hideOffline) {
        return {showGroups, hideOffline, &onlineHeader_, &offlineHeader_, &ungroupedHeader_,
                &online_,   &offline_,   &ungrouped_,    &groups_};
    }

    protocol::ContactListModel model_{nullptr};
    CCLStatusItem onlineHeader_{CCLStatusItem::kOnline};
    CCLStatusItem offlineHeader_{CCLStatusItem::kOffline};
    CCLStatusItem ungroupedHeader_{CCLStatusItem::kUngrouped};
    CCLItemsBinTree online_;
    CCLItemsBinTree offline_;
    CCLItemsBinTree ungrouped_;
    std::vector<std::unique_ptr<CCLGroupEntry>> groups_;
};

TEST_F(PartLayout, IsTheStartOfTheWholeHoldingTheRowAndShowingTheSameRows) {
    const auto notPinned = [](const CItemInterface*) { return false; };
    for (const int showGroups : {0, 1}) {
        for (const int hideOffline : {0, 1}) {
            const std::vector<RowSegment> whole = BuildRowLayout(Source(showGroups, hideOffline));
            const int rows = CountRows(whole);
            for (int through = 0; through <= rows + 1; ++through) {
                const std::vector<RowSegment> part =
                    BuildRowLayout(Source(showGroups, hideOffline), through);
                SCOPED_TRACE(testing::Message() << "groups " << showGroups << " hide offline "
                                                << hideOffline << " through row " << through);
                ASSERT_LE(part.size(), whole.size());
                for (std::size_t i = 0; i < part.size(); ++i) {
                    EXPECT_TRUE(SameSegment(part[i], whole[i])) << "segment " << i;
                }
                EXPECT_TRUE(CountRows(part) > through || part.size() == whole.size());
                EXPECT_EQ(LooksOfRows(part, 0, through, notPinned),
                          LooksOfRows(whole, 0, through, notPinned));
            }
        }
    }
}

}  // namespace
}  // namespace nuv::test
