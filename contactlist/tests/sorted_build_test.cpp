// A tree built at once from sorted runs (a group's contacts, or every group's merged) is the
// tree that inserting the contacts one by one builds: the same rows in the same order, the
// same shape, and so the same answers to the insertions and removals that follow.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CCLItem.h"
#include "CCLItemsBinTree.h"

namespace nuv::test {
namespace {

// One contact to create: its display name and its status, offline unless a case says otherwise.
struct Contact {
    const char16_t* name;
    ContactStatus status = ContactStatus::Offline;
};
using Group = std::vector<Contact>;

// A roster case. `what` names it in failure output and, stripped to letters and digits, in the
// test name; `groups` lists each group's contacts in arrival order.
struct BuildCase {
    const char* what;
    std::vector<Group> groups;
};

// gtest finds this by argument-dependent lookup and prints a failing case as its description.
void PrintTo(const BuildCase& roster, std::ostream* out) {
    *out << roster.what;
}

constexpr ContactStatus kOnline = ContactStatus::Online;

// Each contact as "name/uin", uins numbered in the order the contacts were made.
std::vector<std::string> Walk(const CCLItemsBinTree& tree, TraverseOrder order) {
    // The callback returns 1 at every node. Because each row carries the uin, two contacts with
    // equal names placed in swapped order still make the lists differ.
    std::vector<std::string> rows;
    tree.Traverse(order, [&](CBinTreeNode* node) {
        rows.push_back(node->item->GetDisplayName().ToUTF8() + "/" + node->item->GetKey().ToUTF8());
        return 1;
    });
    return rows;
}

// In-order alone would accept any shape with the same row order. Pre-order as well pins down the
// shape, since every uin is distinct, and the position index is checked on its own because it is
// kept apart from the links.
void ExpectSameTree(const CCLItemsBinTree& built, const CCLItemsBinTree& single) {
    EXPECT_EQ(Walk(built, TraverseOrder::InOrder), Walk(single, TraverseOrder::InOrder));
    EXPECT_EQ(Walk(built, TraverseOrder::PreOrder), Walk(single, TraverseOrder::PreOrder));
    ASSERT_EQ(built.Count(), single.Count());
    // The index of rows by position, which the tree keeps beside its links.
    for (int row = -1; row <= built.Count(); ++row) {
        // Rows -1 through Count are compared, so both trees must also agree at the two boundary
        // positions.
        EXPECT_EQ(built.ItemAt(row), single.ItemAt(row)) << "row " << row;
    }
}

class SortedBuild : public testing::TestWithParam<BuildCase> {
  protected:
    // Each contact gets the next uin from 1000 upward in creation order, so the first is 1000 and
    // the sixth 1005. items_ owns them, and the trees are given raw pointers.
    CCLItem* Make(const Contact& contact) {
        const std::string uin = std::to_string(1000 + items_.size());
        items_.push_back(std::make_unique<CCLItem>(nullptr, std::u16string(uin.begin(), uin.end()),
                                                   contact.name, contact.status));
        return items_.back().get();
    }

    // What follows a login: contacts arrive and leave, one reads as pinned.
    void ChangeBoth(CCLItemsBinTree& built, CCLItemsBinTree& single) {
        const std::vector<Contact> arrivals = {
            {u"mid"}, {u"Ann"}, {u"zz", kOnline}, {u"MID"}, {u"aaa"}};
        for (const Contact& arrival : arrivals) {
            CCLItem* item = Make(arrival);
            // The same item goes into both trees and they are compared after each step, so the
            // first diverging insertion is the one that fails.
            built.Insert(item, 0);
            single.Insert(item, 0);
            ExpectSameTree(built, single);
        }
        CCLItem* pinned = Make({u"pinned"});
        built.Insert(pinned, 1);
        single.Insert(pinned, 1);
        ExpectSameTree(built, single);
        // Removes every third contact ever made, starting with the first. With no groups, the six
        // made here are 1000 to 1005, so "mid" (1000) and "MID" (1003) go.
        for (std::size_t at = 0; at < items_.size(); at += 3) {
            built.Remove(items_[at].get());
            single.Remove(items_[at].get());
            ExpectSameTree(built, single);
        }
    }

    std::vector<std::unique_ptr<CCLItem>> items_;
};

TEST_P(SortedBuild, GroupAndMergedTreesAreTheTreesOfSingleInsertions) {
    // Every contact is made before any tree is built, so uins follow the case's listing across all
    // groups.
    std::vector<std::vector<CItemInterface*>> groups;
    for (const Group& group : GetParam().groups) {
        groups.emplace_back();
        for (const Contact& contact : group) {
            groups.back().push_back(Make(contact));
        }
    }
    std::vector<CCLItemsBinTree::SortedItems> runs;
    CCLItemsBinTree allSingle;
    for (std::size_t group = 0; group < groups.size(); ++group) {
        SCOPED_TRACE("group " + std::to_string(group));
        // Each group's sorted run builds that group's tree and is also kept in runs for the merge
        // below.
        runs.push_back(CCLItemsBinTree::SortUnpinned(groups[group]));
        CCLItemsBinTree built;
        built.InsertSortedUnpinned(runs.back());
        CCLItemsBinTree single;
        for (CItemInterface* item : groups[group]) {
            single.Insert(item, 0);
            // allSingle receives every group's contacts by single insertion in group order, the
            // reference for the merged build.
            allSingle.Insert(item, 0);
        }
        ExpectSameTree(built, single);
    }
    CCLItemsBinTree allBuilt;
    allBuilt.InsertSortedUnpinned(CCLItemsBinTree::MergeUnpinned(runs));
    ExpectSameTree(allBuilt, allSingle);
    ChangeBoth(allBuilt, allSingle);
}

INSTANTIATE_TEST_SUITE_P(
    Rosters, SortedBuild,
    testing::Values(
        BuildCase{"no groups", {}},
        BuildCase{"empty groups around others",
                  {{}, {{u"b"}, {u"a"}}, {}, {}, {{u"c"}, {u"a"}}, {}}},
        BuildCase{"groups of one", {{{u"m"}}, {{u"c"}}, {{u"x"}}, {{u"c"}}, {{u"a"}}}},
        BuildCase{
            "names equal but for case, across and within groups",
            {{{u"sam"}, {u"Bob"}, {u"SAM"}}, {{u"Sam"}, {u"bob"}}, {{u"sAm"}, {u"BOB"}, {u"sam"}}}},
        BuildCase{"accented capitals and small letters",
                  {{{u"\u00c9lise"}, {u"zo\u00eb"}}, {{u"\u00e9lise"}, {u"ZO\u00cb"}, {u"Eli"}}}},
        BuildCase{"online contacts first",
                  {{{u"b"}, {u"a", kOnline}, {u"c", kOnline}}, {{u"a"}, {u"b", kOnline}}}},
        BuildCase{"sorted, descending and all equal groups",
                  {{{u"a"}, {u"b"}, {u"c"}, {u"d"}},
                   {{u"d"}, {u"c"}, {u"b"}, {u"a"}},
                   {{u"x"}, {u"X"}, {u"x"}, {u"X"}}}},
        BuildCase{"one group holding everything",
                  {{{u"k"}, {u"f"}, {u"q"}, {u"F"}, {u"b"}, {u"y"}, {u"k"}, {u"a"}, {u"r"}}}}),
    [](const testing::TestParamInfo<BuildCase>& param) {
        // gtest names may hold only letters, digits and underscores, so everything else is
        // dropped: "groups of one" becomes "groupsofone".
        std::string name;
        for (const char* at = param.param.what; *at != '\0'; ++at) {
            // The cast keeps isalnum from receiving a negative char, for which its behaviour is
            // undefined.
            if (std::isalnum(static_cast<unsigned char>(*at)) != 0) {
                name += *at;
            }
        }
        return name;
    });

}  // namespace
}  // namespace nuv::test
