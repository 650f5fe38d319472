/*
 * Tests the reader of the simulated network's text file and the writer that turns a roster back
 * into that text. ParseNetworkFile takes the whole text and returns a NetworkFile. Its roster
 * holds groups, contacts and privacy entries. Its comesOnline, greetings and echoDelayMs hold
 * timed behaviour, and its problems hold one message per rejected line, starting with that line's
 * number. A bad line is skipped, and the lines around it are still read. RosterFileText writes a
 * roster together with a stamp from NetworkFileStamp, and reading that text back returns the stamp
 * in madeFrom.
 */
#include "NetworkFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace protocol {
namespace {

// One clean file that uses every statement: full-line and trailing '#' comments, a CR before the
// newline, a group opened twice, and 'ungrouped' for contacts in no group.
TEST(NetworkFile, ReadsGroupsContactsAndBehaviour) {
    const auto file = ParseNetworkFile(
        "# comment line\n"
        "group Friends   # trailing comment\n"
        "contact 281045 online Anna  Berg \r\n"
        "contact 281046 dnd Ben\n"
        "group Work\n"
        "contact 420117 na Dana\n"
        "group Friends\n"
        "contact 281047 free Chloé\n"
        "ungrouped\n"
        "contact 500001 offline Sam\n"
        "online-after 420117 30\n"
        "echo 281046 2\n"
        "greet 281045 5 Hello  there :-)\n");
    EXPECT_TRUE(file.problems.empty());
    // Friends is opened twice but listed once, in the order it was first named.
    EXPECT_EQ(file.roster.groups, (std::vector<std::u16string>{u"Friends", u"Work"}));
    ASSERT_EQ(file.roster.contacts.size(), 5u);
    const auto& anna = file.roster.contacts[0];
    EXPECT_EQ(anna.uin, u"281045");
    // The double space inside the name is kept, while the trailing space and the CR are dropped.
    EXPECT_EQ(anna.name, u"Anna  Berg");
    EXPECT_EQ(anna.group, u"Friends");
    EXPECT_EQ(anna.status, ContactStatus::Online);
    EXPECT_EQ(file.roster.contacts[1].status, ContactStatus::DoNotDisturb);
    EXPECT_EQ(file.roster.contacts[2].status, ContactStatus::NotAvailable);
    // Reopening Friends puts later contacts back into it, and the é comes through intact in
    // UTF-16.
    EXPECT_EQ(file.roster.contacts[3].group, u"Friends");
    EXPECT_EQ(file.roster.contacts[3].name, u"Chloé");
    // After 'ungrouped' the group is the empty string.
    EXPECT_EQ(file.roster.contacts[4].group, u"");
    ASSERT_EQ(file.comesOnline.size(), 1u);
    EXPECT_EQ(file.comesOnline[0].uin, u"420117");
    // Delays are written in seconds and stored in milliseconds: 30 becomes 30000.
    EXPECT_EQ(file.comesOnline[0].delayMs, 30000u);
    // Echo delays are keyed by UIN: 2 seconds becomes 2000.
    EXPECT_EQ(file.echoDelayMs.at(u"281046"), 2000u);
    ASSERT_EQ(file.greetings.size(), 1u);
    // The text is everything after the delay, with its inner double space kept.
    EXPECT_EQ(file.greetings[0].text, u"Hello  there :-)");
    EXPECT_EQ(file.greetings[0].delayMs, 5000u);
}

TEST(NetworkFile, SkipsAndReportsEachBadLine) {
    struct Case {
        const char* line;
        const char* problem;
    };
    const Case cases[] = {
        {"contact 1234 online Shorty", "5 to 10 digits"},
        {"contact 12345678901 online Long", "5 to 10 digits"},
        {"contact 12a45 online Letters", "5 to 10 digits"},
        {"contact ../12345 online Path", "5 to 10 digits"},
        {"contact 12345 asleep Nobody", "unknown status"},
        {"contact 12345 online", "without a name"},
        {"contact 12345 online \x01\x02", "without a name"},
        {"group", "group without a name"},
        {"echo 99999 2", "no contact 99999"},
        {"online-after 11111 soon", "whole number"},
        {"online-after 11111 -1", "whole number"},
        {"online-after 11111 999999", "whole number"},
        {"greet 11111 5", "without a text"},
        {"ungrouped now", "unknown statement"},
        {"contacts 11111 online X", "unknown statement"},
        {"privacy 1234 ignored", "5 to 10 digits"},
        {"privacy ../12345 ignored", "5 to 10 digits"},
        {"privacy 12345 hidden", "ignored, visible or invisible"},
        {"privacy 12345", "ignored, visible or invisible"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Contact 11111 exists so that the online-after and greet cases fail for their own fault,
        // not for an unknown contact.
        const auto file =
            ParseNetworkFile(std::string("contact 11111 online Known\n") + c.line + "\n");
        ASSERT_EQ(file.problems.size(), 1u);
        // rfind with position 0 serves as a starts-with test.
        EXPECT_EQ(file.problems[0].rfind("line 2: ", 0), 0u) << file.problems[0];
        EXPECT_NE(file.problems[0].find(c.problem), std::string::npos) << file.problems[0];
        // Even 'contacts 11111 online X', which almost reads as a contact line, must not add a
        // second contact.
        EXPECT_EQ(file.roster.contacts.size(), 1u);
    }
}

// A UIN listed again is one problem, and the first entry's fields win.
TEST(NetworkFile, ContactListedTwiceKeepsTheFirst) {
    const auto file = ParseNetworkFile("contact 11111 online First\ncontact 11111 away Second\n");
    ASSERT_EQ(file.roster.contacts.size(), 1u);
    EXPECT_EQ(file.roster.contacts[0].name, u"First");
    EXPECT_EQ(file.problems.size(), 1u);
}

TEST(NetworkFile, DemoDeviceFileReadsCleanlyAndShowsEveryBehaviour) {
    // NUV_DEMO_NETWORK_FILE names the demo file. Opening it in binary passes any CR bytes to the
    // parser unchanged.
    std::ifstream in(NUV_DEMO_NETWORK_FILE, std::ios::binary);
    ASSERT_TRUE(in) << NUV_DEMO_NETWORK_FILE;
    std::ostringstream text;
    text << in.rdbuf();
    const auto file = ParseNetworkFile(text.str());
    // The streamed message is built only when the expectation fails, so front() is reached only
    // when problems is non-empty.
    EXPECT_TRUE(file.problems.empty()) << file.problems.front();
    EXPECT_GE(file.roster.groups.size(), 2u);
    EXPECT_FALSE(file.comesOnline.empty());
    EXPECT_FALSE(file.greetings.empty());
    EXPECT_FALSE(file.echoDelayMs.empty());
}

TEST(NetworkFile, EmptyFileIsAnEmptyNetwork) {
    const auto file = ParseNetworkFile("");
    EXPECT_TRUE(file.roster.contacts.empty());
    EXPECT_TRUE(file.problems.empty());
}

// What the user changed is written as it is read back: names with a '#', every
// authorisation, an empty group and the contacts in none.
TEST(NetworkFile, RosterFileReadsBackTheRosterItWasWrittenFrom) {
    Roster roster;
    roster.groups = {u"Friends", u"Choir #2", u"Empty"};
    roster.contacts = {
        {u"281045", u"Anna #1 Berg", u"Friends", ContactStatus::Online, Authorisation::Granted},
        {u"5551234", u"Lena", u"Choir #2", ContactStatus::Offline, Authorisation::Awaited},
        {u"5551235", u"Max", u"Friends", ContactStatus::Away, Authorisation::Denied},
        {u"500001", u"Sam", u"", ContactStatus::Offline, Authorisation::Granted},
    };
    // On a list whether a contact or not, and on two lists at once.
    roster.privacy = {{u"281045", PrivacyList::Ignored},
                      {u"7770001", PrivacyList::Ignored},
                      {u"281045", PrivacyList::Visible},
                      {u"5551235", PrivacyList::Invisible}};
    const std::string stamp = NetworkFileStamp("group Friends\n");
    // Comments::None makes the reader keep the '#' in 'Anna #1 Berg' and 'Choir #2' as part of the
    // names.
    const NetworkFile read = ParseNetworkFile(RosterFileText(roster, stamp), Comments::None);
    EXPECT_TRUE(read.problems.empty());
    // The stamp comes from unrelated text. Only its return through madeFrom is checked.
    EXPECT_EQ(read.madeFrom, stamp);
    EXPECT_EQ(read.roster.groups, roster.groups);
    // Compared as a whole list: order, a UIN that is not a contact, and one UIN on two lists.
    EXPECT_EQ(read.roster.privacy, roster.privacy);
    ASSERT_EQ(read.roster.contacts.size(), roster.contacts.size());
    // Written group by group: Max comes after Anna.
    const auto find = [&](const std::u16string& uin) {
        // A linear search by UIN. A missing contact returns a default RosterContact, so the field
        // checks below fail instead of reading past the list.
        for (const RosterContact& contact : read.roster.contacts) {
            if (contact.uin == uin) {
                return contact;
            }
        }
        return RosterContact{};
    };
    for (const RosterContact& written : roster.contacts) {
        const RosterContact back = find(written.uin);
        EXPECT_EQ(back.name, written.name);
        EXPECT_EQ(back.group, written.group);
        EXPECT_EQ(back.status, written.status);
        EXPECT_EQ(back.authorisation, written.authorisation);
    }
}

// A stamp depends on every byte of the text: the empty text and a lone newline differ.
TEST(NetworkFile, StampsTellEditedContentApartAndBadAuthorisationLinesAreReported) {
    EXPECT_EQ(NetworkFileStamp("group A\n"), NetworkFileStamp("group A\n"));
    EXPECT_NE(NetworkFileStamp("group A\n"), NetworkFileStamp("group B\n"));
    EXPECT_NE(NetworkFileStamp(""), NetworkFileStamp("\n"));
    const auto file = ParseNetworkFile(
        "group A\n"
        "contact 281045 online Anna\n"
        "authorisation 281045 maybe\n"
        "authorisation 999999 awaited\n");
    // One problem for the unknown word 'maybe' and one for 999999, which is not a contact.
    ASSERT_EQ(file.problems.size(), 2u);
    // The rejected line leaves Anna's authorisation at Granted.
    EXPECT_EQ(file.roster.contacts[0].authorisation, Authorisation::Granted);
}

}  // namespace
}  // namespace protocol
