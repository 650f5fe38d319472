/*
 * Exercises how the control reorders its rows as contacts log in and off, receive and read
 * messages, and are added, updated or deleted, checking each result through the fixture's Rows()
 * string. In flat mode the expected strings show three [h] markers: grouped contacts that are
 * online or pinned come after the first, grouped offline ones after the second and ungrouped ones
 * after the third. In grouped mode the Friends heading takes the place of the first two. Each test
 * starts from the roster SetUp builds and attaches, so contacts added later reach the control only
 * through its calls.
 */
#include <gtest/gtest.h>

#include "roster_fixture.h"

namespace nuv::test {
namespace {

// Friends: Ann, Bob; no group: Dee. Flat mode unless a test says otherwise.
class Updates : public RosterFixture {
  protected:
    // Contacts are added to the model before Attach. A contact added after it, as in the Eve test,
    // reaches the flat rows through AddContact but is missing from the grouped view.
    void SetUp() override {
        ann_ = Add(u"Ann", u"Friends");
        bob_ = Add(u"Bob", u"Friends");
        dee_ = Add(u"Dee");
        Attach();
        control_.SetShowGroups(0);
    }

    CCLItem* ann_ = nullptr;
    CCLItem* bob_ = nullptr;
    CCLItem* dee_ = nullptr;
};

TEST_F(Updates, LoginAndLogoffMoveGroupedContactsBetweenSections) {
    LogIn(bob_);
    EXPECT_EQ(Rows(), "[h] Bob [h] Ann [h] Dee");
    LogOff(bob_);
    // Logoff puts Bob back in the offline section, sorted after Ann.
    EXPECT_EQ(Rows(), "[h] [h] Ann Bob [h] Dee");
    control_.SetShowGroups(1);
    LogIn(ann_);
    // With groups shown, Ann's login leaves both contacts under the Friends heading.
    EXPECT_EQ(Rows(), "<Friends> Ann Bob [h] Dee");
}

TEST_F(Updates, UngroupedContactsKeepTheirPlaceOnLogin) {
    dee_->SetStatus(ContactStatus::Online);
    control_.ContactLogin(dee_);
    EXPECT_EQ(Rows(), "[h] [h] Ann Bob [h] Dee");
}

TEST_F(Updates, LoginOfAPinnedContactChangesNothingUntilItsMessagesAreRead) {
    control_.MessageArrived(bob_);
    EXPECT_EQ(Rows(), "[h] Bob [h] Ann [h] Dee");
    LogIn(bob_);
    LogIn(ann_);
    // Ann's login places her after the pinned Bob in the first section.
    EXPECT_EQ(Rows(), "[h] Bob Ann [h] [h] Dee");
    bob_->SetStatus(ContactStatus::Offline);
    control_.ContactLogoff(bob_);  // pinned: stays on top
    EXPECT_EQ(Rows(), "[h] Bob Ann [h] [h] Dee");
    control_.MessagesRead(bob_);  // back where IsOnline puts it
    EXPECT_FALSE(control_.IsPinned(bob_));
    EXPECT_EQ(Rows(), "[h] Ann [h] Bob [h] Dee");
}

TEST_F(Updates, TwoMessagesPinOnceAndOneReadUnpins) {
    control_.MessageArrived(dee_);
    control_.MessageArrived(dee_);
    control_.MessagesRead(dee_);
    EXPECT_FALSE(control_.IsPinned(dee_));
    EXPECT_EQ(Rows(), "[h] [h] Ann Bob [h] Dee");
    control_.MessagesRead(dee_);  // not pinned: nothing
    EXPECT_EQ(Rows(), "[h] [h] Ann Bob [h] Dee");
}

TEST_F(Updates, PinnedUngroupedContactGoesFirstInItsSection) {
    CCLItem* abe = Add(u"Abe");
    control_.AddContact(abe);
    EXPECT_EQ(Rows(), "[h] [h] Ann Bob [h] Abe Dee");
    control_.MessageArrived(dee_);
    // Pinning moves Dee ahead of Abe, though Abe sorts first by name.
    EXPECT_EQ(Rows(), "[h] [h] Ann Bob [h] Dee Abe");
}

TEST_F(Updates, AddedContactStartsOfflineInItsGroup) {
    CCLItem* cy = Add(u"Cy", u"Friends", ContactStatus::Online);
    control_.AddContact(cy);
    // Offline section, though the protocol's order already puts it before the offline ones.
    EXPECT_EQ(Rows(), "[h] [h] Cy Ann Bob [h] Dee");
    control_.SetShowGroups(1);
    EXPECT_EQ(Rows(), "<Friends> Cy Ann Bob [h] Dee");
}

TEST_F(Updates, ContactOfAGroupMadeAfterTheRebuildShowsOnlyInFlatMode) {
    CCLItem* eve = Add(u"Eve", u"Later");
    control_.AddContact(eve);
    // Eve belongs to a group made after the rebuild. In flat mode she is listed with the offline
    // grouped contacts, but she is shown nowhere once groups are shown.
    EXPECT_EQ(Rows(), "[h] [h] Ann Bob Eve [h] Dee");
    control_.SetShowGroups(1);
    EXPECT_EQ(Rows(), "<Friends> Ann Bob [h] Dee");
}

TEST_F(Updates, UpdateOfAnUngroupedContactLeavesTheSectionsAlone) {
    LogIn(ann_);
    dee_->SetName(u"Aaron");
    dee_->SetStatus(ContactStatus::Online);
    control_.UpdateContact(dee_);
    // Renamed and online, Dee stays in the ungrouped section rather than moving up.
    EXPECT_EQ(Rows(), "[h] Ann [h] Bob [h] Aaron");
}

TEST_F(Updates, UpdateResortsAGroupedContactByTheProtocolOrder) {
    bob_->SetName(u"Aaron");
    control_.UpdateContact(bob_);
    // The rename resorts Bob, now Aaron, before Ann; the login that follows moves him to the first
    // section.
    EXPECT_EQ(Rows(), "[h] [h] Aaron Ann [h] Dee");
    bob_->SetStatus(ContactStatus::Online);
    control_.UpdateContact(bob_);
    EXPECT_EQ(Rows(), "[h] Aaron [h] Ann [h] Dee");
}

TEST_F(Updates, UpdateMovesAContactThatJoinedAGroupOutOfTheUngroupedSection) {
    model_.FindGroup(u"Friends")->Add(dee_);
    dee_->SetStatus(ContactStatus::Online);
    control_.UpdateContact(dee_);
    // The protocol's no-group list still names Dee, but the rows follow GetGroup.
    EXPECT_EQ(Rows(), "[h] Dee [h] Ann Bob");
    control_.SetShowGroups(1);
    EXPECT_EQ(Rows(), "<Friends> Dee Ann Bob");
}

TEST_F(Updates, OfflineGroupedContactGoesBackToTheOfflineSectionWhenRead) {
    control_.MessageArrived(ann_);
    EXPECT_EQ(Rows(), "[h] Ann [h] Bob [h] Dee");
    control_.MessagesRead(ann_);
    EXPECT_EQ(Rows(), "[h] [h] Ann Bob [h] Dee");
}

TEST_F(Updates, DeleteContactLeavesEveryContainerIncludingThePinnedList) {
    control_.MessageArrived(bob_);
    control_.MessageArrived(dee_);
    control_.DeleteContact(bob_);
    control_.DeleteContact(dee_);
    EXPECT_FALSE(control_.IsPinned(bob_));
    EXPECT_FALSE(control_.IsPinned(dee_));
    EXPECT_EQ(Rows(), "[h] [h] Ann");
    control_.SetShowGroups(1);
    EXPECT_EQ(Rows(), "<Friends> Ann");
}

TEST_F(Updates, DeleteRemovesAContactThatWasReportedTwice) {
    control_.AddContact(bob_);
    control_.AddContact(dee_);
    // Adding contacts already present gives each a second row, and one DeleteContact then removes
    // both rows, in both modes.
    EXPECT_EQ(Rows(), "[h] [h] Ann Bob Bob [h] Dee Dee");
    control_.DeleteContact(bob_);
    control_.DeleteContact(dee_);
    control_.SetShowGroups(1);
    EXPECT_EQ(Rows(), "<Friends> Ann");
    control_.SetShowGroups(0);
    EXPECT_EQ(Rows(), "[h] [h] Ann");
}

TEST_F(Updates, NullContactsAreIgnored) {
    const std::string before = Rows();
    control_.AddContact(nullptr);
    control_.ContactLogin(nullptr);
    control_.ContactLogoff(nullptr);
    control_.UpdateContact(nullptr);
    control_.DeleteContact(nullptr);
    control_.MessageArrived(nullptr);
    control_.MessagesRead(nullptr);
    EXPECT_EQ(Rows(), before);
}

TEST_F(Updates, ContactTheModelDoesNotHoldIsHarmless) {
    CCLItem stranger(nullptr, u"9", u"Stranger", ContactStatus::Online);
    control_.ContactLogoff(&stranger);  // no group: nothing
    control_.UpdateContact(&stranger);
    control_.DeleteContact(&stranger);
    control_.MessagesRead(&stranger);
    // A contact the model lacks changes no row, even for calls that would move or delete it.
    EXPECT_EQ(Rows(), "[h] [h] Ann Bob [h] Dee");
}

TEST_F(Updates, DisplaySwitchesKeepTheSelectedRowNumber) {
    control_.SelectRow(3);
    control_.SetHideOffline(1);
    EXPECT_EQ(control_.GetSelectedRow(), 3);
    control_.SetShowGroups(1);
    EXPECT_EQ(control_.GetSelectedRow(), 3);
}

TEST_F(Updates, AnyNonzeroSwitchValueCountsAsOn) {
    control_.SetHideOffline(5);
    control_.SetShowGroups(2);
    EXPECT_EQ(control_.GetHideOffline(), 1);
    EXPECT_EQ(control_.GetShowGroups(), 1);
    LogIn(ann_);
    // 5 and 2 are stored as 1. With offline contacts hidden, Bob vanishes and the Friends group
    // shows only the online Ann.
    EXPECT_EQ(Rows(), "<Friends> Ann [h] Dee");
}

TEST_F(Updates, RebuildKeepsPinnedListButPlacesEveryoneUnpinnedOffline) {
    LogIn(ann_);
    control_.MessageArrived(bob_);
    Attach();
    EXPECT_TRUE(control_.IsPinned(bob_));
    // After the second Attach, Ann (still online) and the pinned Bob are both listed in the
    // offline section. Bob's pin still survives, as the later read clears it.
    EXPECT_EQ(Rows(), "[h] [h] Ann Bob [h] Dee");
    control_.MessagesRead(bob_);
    EXPECT_FALSE(control_.IsPinned(bob_));
}

}  // namespace
}  // namespace nuv::test
