// The user's away message through the independent server: both programs are away, each with
// its own text; the second writes, the first answers automatically once, the second shows
// the answer marked and does not answer it, and reads the first's away message.
#include "interop_fixture.h"

namespace protocol::oscar::interop {
namespace {

TEST_F(InteropTest, AnAwayProgramAnswersOnceAndTheAnswerIsMarkedAndNotAnswered) {
    constexpr char kQuestion[] = "Are you there?";
    constexpr char kThanks[] = "Thanks";
    constexpr char kFirstAway[] = "Back at five";
    constexpr char kSecondAway[] = "Sailing";
    // Each chooses its status once signed on, when no login rebuilds the menus under it.
    first().Start(Connect(kFirstAccount) + "wait-text " + kSecondAsSeenByFirst + " 20\n" +
                  SetAwayMessage(kFirstAway) + SetStatus("Away") + first().DumpLine("away") +
                  HideGroups() + "wait-text Online 1 60\n" +
                  OpenConversation(kSecondAsSeenByFirst) + "wait-text " + kThanks + " 60\n");
    // The second writes only to a program that is away already.
    ASSERT_TRUE(first().WaitForDump("away", kRunLimit)) << first().Output();
    // The second's own answer would go out as the first's arrives, before the screen shows
    // it: once the screen shows the answer, the history tells whether the second answered.
    second().Start(Connect(kSecondAccount) + "wait-text " + kFirstAsSeenBySecond + " 20\n" +
                   SetAwayMessage(kSecondAway) + SetStatus("Away") + HideGroups() +
                   "wait-text Online 1 20\n" + OpenConversation(kFirstAsSeenBySecond) +
                   Send(kQuestion) + "wait-text " + kFirstAsSeenBySecond +
                   " (automatic answer) : 30\n" + "wait-text " + kFirstAway + " 20\n" +
                   second().ScreenshotLine("answered") +
                   // The first left the text on the server before it answered with it.
                   "key soft2\nmenu Back\ntap-text " + kFirstAsSeenBySecond +
                   "\nkey soft2\nmenu Away message\nwait-text " + kFirstAway + " 20\n" +
                   "answer ok\n" + OpenConversation(kFirstAsSeenBySecond) + Send(kThanks));
    ASSERT_TRUE(Finished(second()));
    ASSERT_TRUE(Finished(first()));
    EXPECT_EQ(Texts(second().History(kFirstAccount.uin), true),
              (std::vector<std::string>{kQuestion, kThanks}))
        << "the second did not answer the automatic answer";
    EXPECT_EQ(Texts(second().History(kFirstAccount.uin), false),
              std::vector<std::string>{kFirstAway});
    EXPECT_EQ(Texts(first().History(kSecondAccount.uin), true),
              std::vector<std::string>{kFirstAway})
        << "once per contact";
    EXPECT_EQ(Texts(first().History(kSecondAccount.uin), false),
              (std::vector<std::string>{kQuestion, kThanks}));
}

}  // namespace
}  // namespace protocol::oscar::interop
