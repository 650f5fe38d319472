// Logging in through the independent server, the stored list with its groups and
// non-ASCII nicknames, and presence both ways: away, invisible, and a rate-limited login.
#include <algorithm>
#include <map>

#include "interop_fixture.h"

namespace protocol::oscar::interop {
namespace {

using platform::testing::DumpText;
using platform::testing::ScreenDump;

// The drawn string that reads `text`; fails the test when there is none.
const DumpText& Shown(const ScreenDump& dump, const std::string& text) {
    const DumpText* found = dump.FirstText(text);
    EXPECT_NE(found, nullptr) << text << " is not on the screen";
    static const DumpText kNone;
    return found ? *found : kNone;
}

TEST_F(InteropTest, BothLogInSeeTheirStoredListsAndEachOthersStatusAwayAndInvisible) {
    // The second goes away before the first logs in, and hides once the first did so too;
    // it stays hidden until the test ends it. Presence follows the list at a login: each
    // waits for the other to be counted online before asking for its status.
    second().Start(Connect(kSecondAccount) + "wait-text " + kFirstAsSeenBySecond + " 20\n" +
                   second().DumpLine("list") + SetStatus("Away") + second().DumpLine("away") +
                   HideGroups() + "wait-text Online 1 20\n" + "wait-text Online 0 20\n" +
                   second().DumpLine("first-hidden") + SetStatus("Invisible") +
                   second().DumpLine("hidden") + "wait 60000\n");
    ASSERT_TRUE(second().WaitForDump("away", kRunLimit)) << second().Output();

    first().Start(Connect(kFirstAccount) + "wait-text " + kSecondAsSeenByFirst + " 20\n" +
                  first().DumpLine("list") + HideGroups() + "wait-text Online 1 20\n" +
                  ExpectStatus(kSecondAsSeenByFirst, "Away") + SetStatus("Invisible") +
                  "wait-text Online 0 20\n" + ExpectStatus(kSecondAsSeenByFirst, "Offline") +
                  first().DumpLine("end"));
    EXPECT_TRUE(Finished(first()));
    // Invisible is not offline: the server still has the second signed on.
    const auto signedOn = server().Api().SignedOn();
    EXPECT_NE(std::find(signedOn.begin(), signedOn.end(), kSecondAccount.uin), signedOn.end());
    EXPECT_TRUE(second().WaitForDump("hidden", kRunLimit)) << second().Output();
    second().Stop();

    const auto firstList = first().WaitForDump("list", std::chrono::seconds(1));
    ASSERT_TRUE(firstList);
    // Each group's contacts are drawn below its name.
    EXPECT_LT(Shown(*firstList, kFirstGroup).rect.top,
              Shown(*firstList, kSecondAsSeenByFirst).rect.top);
    EXPECT_LT(Shown(*firstList, kUnusedContactGroup).rect.top,
              Shown(*firstList, kUnusedContact).rect.top);
    const auto secondList = second().WaitForDump("list", std::chrono::seconds(1));
    ASSERT_TRUE(secondList);
    EXPECT_LT(Shown(*secondList, "Friends").rect.top,
              Shown(*secondList, kFirstAsSeenBySecond).rect.top);
    // The first's own invisibility hid it from the second.
    EXPECT_TRUE(second().WaitForDump("first-hidden", std::chrono::seconds(1)));
    // Reading the list left it as it was stored.
    std::map<std::string, std::vector<std::string>> stored;
    for (StoredGroup& group : server().Api().StoredList(kFirstAccount.uin)) {
        stored[group.name] = std::move(group.contacts);
    }
    EXPECT_EQ(stored, (std::map<std::string, std::vector<std::string>>{
                          {kFirstGroup, {kSecondAccount.uin}},
                          {kUnusedContactGroup, {kUnusedContactUin}}}));
}

TEST_F(InteropTest, ALoginBeyondTheServersRateLimitIsToldPlainlyAndShowsNoList) {
    server().SpendLogins(10);
    first().Start(Connect(kFirstAccount) + "wait-text try again in a few minutes 20\n" +
                  first().DumpLine("refused") + "answer ok\n");
    EXPECT_TRUE(Finished(first()));
    const auto refused = first().WaitForDump("refused", std::chrono::seconds(1));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->FirstText(kSecondAsSeenByFirst), nullptr);
    EXPECT_NE(server().Log().find("rate limited at login"), std::string::npos);
}

}  // namespace
}  // namespace protocol::oscar::interop
