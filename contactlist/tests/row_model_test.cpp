/*
 * Tests which rows the contact list control lays out for a roster built in RosterFixture, read
 * back as text through Rows(). The cases cover flat mode (SetShowGroups(0)) and grouped mode,
 * hiding offline contacts, the order of names that compare equal, pinning by unread messages and
 * group lookups. Each test adds contacts to the model, then calls Attach to hand the model's list
 * to the control, and only after that sends logins, messages or mode changes, which all go to the
 * attached control.
 */
#include <gtest/gtest.h>

#include "roster_fixture.h"

namespace nuv::test {
namespace {

class RowModel : public RosterFixture {};

TEST_F(RowModel, BeforeAnyLoginFlatModeShowsOnlyTheSectionHeadersAndGroupedModeNothing) {
    control_.SetShowGroups(0);
    // With no contacts, flat mode still shows two section headers; hiding offline leaves one, and
    // grouped mode shows no row at all.
    EXPECT_EQ(Rows(), "[h] [h]");
    control_.SetHideOffline(1);
    EXPECT_EQ(Rows(), "[h]");
    control_.SetShowGroups(1);
    EXPECT_EQ(control_.GetRowCount(), 0);
}

TEST_F(RowModel, AfterAttachEveryGroupedContactIsOfflineAndUngroupedOnesComeLast) {
    Add(u"Bob", u"Friends", ContactStatus::Online);
    Add(u"Alice", u"Friends", ContactStatus::Online);
    Add(u"Stranger");
    Attach();
    control_.SetShowGroups(0);
    // Bob and Alice were added with Online status but sit under the second header, sorted by name:
    // Alice before Bob, although Bob came first.
    EXPECT_EQ(Rows(), "[h] [h] Alice Bob [h] Stranger");
    control_.SetShowGroups(1);
    EXPECT_EQ(Rows(), "<Friends> Alice Bob [h] Stranger");
}

struct LayoutCase {
    const char* name;
    int showGroups;
    int hideOffline;
    // The expected Rows() text; the case's name becomes the test's suffix.
    const char* rows;
};

// Friends: Ann (online), Bea (offline); Work: Cy (offline); Empty: nobody; no group: Dee.
class Layouts : public RosterFixture, public testing::WithParamInterface<LayoutCase> {};

TEST_P(Layouts, RowsFollowTheModeAndCountMatches) {
    Group(u"Friends");
    // Empty never gets a contact and no expected row shows it; Work is never created here and
    // appears only through Cy's group.
    Group(u"Empty");
    CCLItem* ann = Add(u"Ann", u"Friends");
    Add(u"Bea", u"Friends");
    Add(u"Cy", u"Work");
    Add(u"Dee");
    Attach();
    LogIn(ann);
    control_.SetShowGroups(GetParam().showGroups);
    control_.SetHideOffline(GetParam().hideOffline);
    const std::string rows = Rows();
    EXPECT_EQ(rows, GetParam().rows);
    // A row for each space-separated text: "[h] Ann [h] Dee" has three spaces, so four rows.
    EXPECT_EQ(control_.GetRowCount(), std::count(rows.begin(), rows.end(), ' ') + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Layouts,
    testing::Values(LayoutCase{"FlatAll", 0, 0, "[h] Ann [h] Bea Cy [h] Dee"},
                    LayoutCase{"FlatOnlineOnly", 0, 1, "[h] Ann [h] Dee"},
                    LayoutCase{"GroupedAll", 1, 0, "<Friends> Ann Bea <Work> Cy [h] Dee"},
                    LayoutCase{"GroupedOnlineOnly", 1, 1, "<Friends> Ann [h] Dee"}),
    [](const testing::TestParamInfo<LayoutCase>& layout) { return layout.param.name; });

TEST_F(RowModel, FlatModeShowsTheOfflineHeaderWithNobodyOffline) {
    CCLItem* ann = Add(u"Ann", u"Friends");
    Attach();
    LogIn(ann);
    control_.SetShowGroups(0);
    // The second header stays although no contact is offline, giving three rows.
    EXPECT_EQ(Rows(), "[h] Ann [h]");
    EXPECT_EQ(control_.GetRowCount(), 3);
}

TEST_F(RowModel, NoUngroupedHeaderWithoutUngroupedContacts) {
    Add(u"Ann", u"Friends");
    Attach();
    control_.SetShowGroups(0);
    EXPECT_EQ(Rows(), "[h] [h] Ann");
    control_.SetShowGroups(1);
    EXPECT_EQ(Rows(), "<Friends> Ann");
}

TEST_F(RowModel, SelectedItemIsNullOnHeadersAndAtOrPastTheEnd) {
    Add(u"Ann", u"Friends");
    Add(u"Dee");
    Attach();
    control_.SetShowGroups(0);  // [h] [h] Ann [h] Dee
    // In flat mode rows 0, 1 and 3 are headers and 5 is one past the last row; 1000 and -1 lie
    // further outside.
    for (int row : {0, 1, 3, 5, 6, 1000, -1}) {
        control_.SelectRow(row);
        EXPECT_EQ(control_.GetSelectedItem(), nullptr) << "row " << row;
    }
    control_.SelectRow(4);
    EXPECT_EQ(NameOf(control_.GetSelectedItem()), "Dee");
}

TEST_F(RowModel, EqualContactsKeepTheirOrderOfArrival) {
    CCLItem* first = Add(u"Sam", u"Friends");
    CCLItem* second = Add(u"sam", u"Friends");  // equal to IsLess, which ignores case
    Add(u"Al", u"Friends");
    Attach();
    // Row 0 is <Friends> and row 1 Al; Sam and sam compare equal, so Sam, added first, takes row
    // 2.
    control_.SelectRow(2);
    EXPECT_EQ(control_.GetSelectedItem(), first);
    control_.SelectRow(3);
    EXPECT_EQ(control_.GetSelectedItem(), second);
}

// Across groups the flat list orders contacts that IsLess cannot tell apart by the list
// order of their groups, then by their order within the group.
TEST_F(RowModel, FlatModeOrdersEqualContactsByTheirGroupsAndTheirPlaceInIt) {
    Group(u"Friends");
    Group(u"Work");
    Add(u"sam", u"Work");
    Add(u"Bo", u"Work");
    Add(u"Sam", u"Friends");
    Add(u"SAM", u"Work");
    Add(u"al", u"Friends");
    Attach();
    control_.SetShowGroups(0);
    // Sam is placed before sam and SAM because Friends was created before Work; within Work, sam
    // came before SAM.
    EXPECT_EQ(Rows(), "[h] [h] al Bo Sam sam SAM");
    control_.SetShowGroups(1);
    EXPECT_EQ(Rows(), "<Friends> al Sam <Work> Bo sam SAM");
}

TEST_F(RowModel, PinnedContactComesFirstWhateverTheProtocolOrderSays) {
    Add(u"Ann", u"Friends", ContactStatus::Online);
    CCLItem* zoe = Add(u"Zoe", u"Friends");
    Add(u"Yul");
    Add(u"Abe");
    Attach();
    // Uins run from 1001 in order of Add: Ann 1001, Zoe 1002, Yul 1003, Abe 1004. Ann's Online
    // status only counts after LogIn, as attaching shows grouped contacts offline.
    LogIn(model_.FindContact(u"1001"));
    control_.MessageArrived(zoe);
    control_.MessageArrived(model_.FindContact(u"1003"));
    // Zoe and Yul, each with a message, are placed first in their sections, ahead of online Ann
    // and of Abe, who sorts before Yul.
    EXPECT_EQ(Rows(), "<Friends> Zoe Ann [h] Yul Abe");
    EXPECT_TRUE(control_.IsPinned(zoe));
}

TEST_F(RowModel, FindGroupAndEntry) {
    CCLItem* ann = Add(u"Ann", u"Friends");
    CCLItem* dee = Add(u"Dee");
    Attach();
    CCLGroup* friends = model_.FindGroup(u"Friends");
    EXPECT_EQ(control_.FindGroup(ann), friends);
    EXPECT_EQ(control_.FindGroup(dee), nullptr);
    ASSERT_NE(control_.FindGroupEntry(friends), nullptr);
    EXPECT_EQ(control_.FindGroupEntry(friends)->group, friends);
    // A null group has no entry, and ungrouped Dee has no group.
    EXPECT_EQ(control_.FindGroupEntry(nullptr), nullptr);
}

TEST_F(RowModel, FindGroupAsksEveryAttachedProtocol) {
    protocol::ContactListModel other{nullptr};
    CCLItem* remote = other.AddContact({u"77", u"Remote", u"Abroad", ContactStatus::Offline});
    Add(u"Ann", u"Friends");
    Attach();
    char otherProtocol = 0;
    // A second, distinct protocol pointer lets the same control attach a list from another model.
    control_.AttachContactList(reinterpret_cast<CREDAzezovev*>(&otherProtocol), &other.List());
    EXPECT_EQ(control_.FindGroup(remote), other.FindGroup(u"Abroad"));
    EXPECT_EQ(control_.GetRowCount(), 4);  // both protocols' groups, each with one contact
}

}  // namespace
}  // namespace nuv::test
