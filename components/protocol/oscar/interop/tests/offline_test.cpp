// What waits while one side is away: messages the server keeps for a program that is not
// signed on, both ways, and the program's own outbox, which outlives the program and a
// restart of the server and goes out at the next login.
#include <filesystem>

#include "interop_fixture.h"

namespace protocol::oscar::interop {
namespace {

constexpr char kWhileSecondAway[] = "Kept for you, Jürgen: Grüße";
constexpr char kWhileFirstAway[] = "Kept for you, Ånna: спасибо";
// Scripts wait for the start of a text: the conversation wraps long lines.
constexpr char kFromTheOutbox[] = "Written offline, sent after the restart";

TEST_F(InteropTest, MessagesToAProgramThatIsNotSignedOnArriveAtItsNextLoginBothWays) {
    // The first writes while the second has never been on; the second finds it, and
    // answers once the first has left; the first finds the answer at its next login.
    first().Start(Connect(kFirstAccount) + "wait-text " + kSecondAsSeenByFirst + " 20\n" +
                  OpenConversation(kSecondAsSeenByFirst) + Send(kWhileSecondAway) + "wait 1000\n");
    ASSERT_TRUE(Finished(first()));
    // It went at once, not through the outbox.
    EXPECT_FALSE(std::filesystem::exists(first().ProgramFile("outbox.dat")));

    second().Start(Connect(kSecondAccount) + "wait-text " + kFirstAsSeenBySecond + " 20\n" +
                   OpenConversation(kFirstAsSeenBySecond) + "wait-text Kept for you, Jürgen 20\n" +
                   Send(kWhileFirstAway) + "wait 1000\n");
    ASSERT_TRUE(Finished(second()));
    EXPECT_FALSE(std::filesystem::exists(second().ProgramFile("outbox.dat")));

    first().Start(Connect(kFirstAccount) + "wait-text " + kSecondAsSeenByFirst + " 20\n" +
                  OpenConversation(kSecondAsSeenByFirst) + "wait-text Kept for you, Ånna 20\n");
    ASSERT_TRUE(Finished(first()));

    const auto firstHistory = first().History(kSecondAccount.uin);
    EXPECT_EQ(Texts(firstHistory, true), std::vector<std::string>{kWhileSecondAway});
    EXPECT_EQ(Texts(firstHistory, false), std::vector<std::string>{kWhileFirstAway});
    const auto secondHistory = second().History(kFirstAccount.uin);
    EXPECT_EQ(Texts(secondHistory, false), std::vector<std::string>{kWhileSecondAway});
    EXPECT_EQ(Texts(secondHistory, true), std::vector<std::string>{kWhileFirstAway});
}

TEST_F(InteropTest, AMessageWrittenOfflineIsKeptAcrossAServerRestartAndSentAtTheNextLogin) {
    // The user disconnects and writes; NUV says it keeps the message.
    first().Start(Connect(kFirstAccount) + "wait-text " + kSecondAsSeenByFirst + " 20\n" +
                  Disconnect() + OpenConversation(kSecondAsSeenByFirst) + Send(kFromTheOutbox) +
                  "wait-text will be sent after the next login 20\n" + "answer ok\n");
    ASSERT_TRUE(Finished(first()));
    ASSERT_TRUE(std::filesystem::exists(first().ProgramFile("outbox.dat")));

    server().Stop();
    server().Start();

    // The second sees it arrive, whether it was on when the first logged in or not. The
    // first stays signed on until its outbox is empty: the server took the message.
    second().Start(Connect(kSecondAccount) + "wait-text " + kFirstAsSeenBySecond + " 20\n" +
                   OpenConversation(kFirstAsSeenBySecond) + "wait-text Written offline 30\n");
    first().Start(Connect(kFirstAccount) + "wait-text " + kSecondAsSeenByFirst + " 20\n" +
                  "wait 120000\n");
    ASSERT_TRUE(Finished(second()));
    EXPECT_TRUE(HoldsWithin(std::chrono::seconds(30), [&] {
        return !std::filesystem::exists(first().ProgramFile("outbox.dat"));
    }));
    first().Stop();
    EXPECT_EQ(Texts(second().History(kFirstAccount.uin), false),
              std::vector<std::string>{kFromTheOutbox});
    EXPECT_EQ(Texts(first().History(kSecondAccount.uin), true),
              std::vector<std::string>{kFromTheOutbox});
}

}  // namespace
}  // namespace protocol::oscar::interop
