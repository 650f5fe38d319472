// Blocking through the independent server, which passes a blocked contact's messages on:
// the program drops them. The negative is proved by a later message on another road that
// does arrive.
#include "interop_fixture.h"

namespace protocol::oscar::interop {
namespace {

constexpr char kBlocked[] = "You will not read this";
constexpr char kLater[] = "This one arrives";

TEST_F(InteropTest, ABlockedContactsMessageNeverArrives) {
    // The first blocks the second's number in the list of every privacy list, which stays
    // open and shows it once the server stored it (the menus that the news rebuilds are
    // closed meanwhile). The first then waits in a conversation with the unused contact.
    first().Start(
        HideGroups() + Connect(kFirstAccount) + "wait-text " + kSecondAsSeenByFirst + " 20\n" +
        OpenPrivacyLists() + "tap-text Block a number...\nwait-text ICQ number (UIN): 20\ntype " +
        kSecondAccount.uin + "\nbutton OK\nwait-text " + kSecondAsSeenByFirst + ": blocked 20\n" +
        first().ScreenshotLine("privacy-lists") + "key back\n" + OpenConversation(kUnusedContact) +
        first().DumpLine("blocked") + "wait-text " + kLater + " 30\nkey soft2\nmenu Back\n" +
        OpenConversation(kSecondAsSeenByFirst) + "expect-no-text " + kBlocked + "\n");
    ASSERT_TRUE(first().WaitForDump("blocked", kRunLimit)) << first().Output();
    // The server marks the message sent only once it passed it on to the first. Blocking
    // does not hide the first, whose row moves up once it is seen online: the tap waits
    // for that.
    second().Start(ShowDeliveryMarks() + HideGroups() + Connect(kSecondAccount) +
                   "wait-text Online 1 20\n" + OpenConversation(kFirstAsSeenBySecond) +
                   Send(kBlocked) + "wait-text \u2714 20\n");
    ASSERT_TRUE(Finished(second()));
    server().Api().SendMessage(kUnusedContactUin, kFirstAccount.uin, kLater);
    EXPECT_TRUE(Finished(first()));
    EXPECT_TRUE(first().History(kSecondAccount.uin).empty());
    EXPECT_EQ(Texts(first().History(kUnusedContactUin), false), std::vector<std::string>{kLater});
}

}  // namespace
}  // namespace protocol::oscar::interop
