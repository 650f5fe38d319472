// Staying connected through the independent server: a server that stops and returns, a
// login from another place, and the time a message kept offline was sent.
#include <algorithm>
#include <chrono>

#include "interop_fixture.h"

namespace protocol::oscar::interop {
namespace {

bool SignedOnWithin(const PeerServer& server, const std::string& uin, std::chrono::seconds limit) {
    return HoldsWithin(limit, [&] {
        const auto now = server.Api().SignedOn();
        return std::find(now.begin(), now.end(), uin) != now.end();
    });
}

TEST_F(InteropTest, AfterTheServerStopsAndReturnsTheProgramSignsOnAgainByItself) {
    first().Start(
        Connect(kFirstAccount) + "wait-text " + kSecondAsSeenByFirst + " 20\n" + SetStatus("Away") +
        OpenConversation(kSecondAsSeenByFirst) +
        // Stopped in the middle of a request, the server drops the link without signing the
        // program off, and then there is nothing to tell: let the new status reach it first.
        "wait 2000\n" + first().DumpLine("online") + "wait-text shutting down 20\n" +
        first().ScreenshotLine("reconnecting") + "answer ok\n" + Send("Written while away") +
        first().DumpLine("written") + "wait-text Back again 90\n");
    ASSERT_TRUE(first().WaitForDump("online", kRunLimit)) << first().Output();
    server().Stop();
    ASSERT_TRUE(first().WaitForDump("written", kRunLimit)) << first().Output();
    server().Start();
    // The first attempt comes within ten seconds of the loss; later ones wait longer.
    EXPECT_TRUE(SignedOnWithin(server(), kFirstAccount.uin, std::chrono::seconds(40)));
    // What the first wrote while the server was away arrives at the second's login and starts
    // a conversation, which rebuilds the menus and closes one that is open: the groups are
    // hidden before the login, and the message is waited for before a menu is used again.
    // The first is tapped once it shows online: a row that moves to another section leaves
    // the selection on the row number it had.
    second().Start(HideGroups() + Connect(kSecondAccount) + "wait-text Online 1 20\n" +
                   OpenConversation(kFirstAsSeenBySecond) +
                   "wait-text Written while away 30\nkey soft2\nmenu Back\n" +
                   ExpectStatus(kFirstAsSeenBySecond, "Away") +
                   OpenConversation(kFirstAsSeenBySecond) + Send("Back again"));
    EXPECT_TRUE(Finished(second()));
    EXPECT_TRUE(Finished(first()));
    EXPECT_EQ(Texts(second().History(kFirstAccount.uin), false),
              std::vector<std::string>{"Written while away"});
}

TEST_F(InteropTest, SignedOnElsewhereIsToldAndNotFoughtOver) {
    first().Start(Connect(kFirstAccount) + "wait-text " + kSecondAsSeenByFirst + " 20\n" +
                  first().DumpLine("online") + "wait-text another place 20\n" +
                  first().DumpLine("told") + "answer ok\nwait 15000\n");
    ASSERT_TRUE(first().WaitForDump("online", kRunLimit)) << first().Output();
    // The list shows before the program's last sign-on step has reached the server.
    ASSERT_TRUE(SignedOnWithin(server(), kFirstAccount.uin, std::chrono::seconds(20)));
    ASSERT_EQ(server().Api().Request("DELETE", "/session/" + kFirstAccount.uin).status, 204);
    ASSERT_TRUE(first().WaitForDump("told", kRunLimit)) << first().Output();
    EXPECT_FALSE(SignedOnWithin(server(), kFirstAccount.uin, std::chrono::seconds(12)));
    first().Stop();
}

TEST_F(InteropTest, AMessageKeptOfflineKeepsTheMinuteItWasSent) {
    first().Start(Connect(kFirstAccount) + "wait-text " + kSecondAsSeenByFirst + " 20\n" +
                  OpenConversation(kSecondAsSeenByFirst) + Send("Sent before you came") +
                  "wait 1000\n");
    ASSERT_TRUE(Finished(first()));
    // Long enough that the arrival's time could not pass for the sending time.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    second().Start(Connect(kSecondAccount) + "wait-text " + kFirstAsSeenBySecond + " 20\n" +
                   OpenConversation(kFirstAsSeenBySecond) + "wait-text Sent before 20\n");
    ASSERT_TRUE(Finished(second()));
    const auto sent = first().History(kSecondAccount.uin);
    const auto received = second().History(kFirstAccount.uin);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(received.size(), 1u);
    // The server keeps the sending time to the minute; the arrival came seconds later.
    EXPECT_LE(received[0].unixTime, sent[0].unixTime + 1);
    EXPECT_GT(received[0].unixTime + 61, sent[0].unixTime);
}

}  // namespace
}  // namespace protocol::oscar::interop
