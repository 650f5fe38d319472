// What a conversation tells besides its messages, through the independent server: each
// side sees the other typing, and a message the server took is marked sent.
#include "interop_fixture.h"

namespace protocol::oscar::interop {
namespace {

TEST_F(InteropTest, EachSideSeesTheOtherTypeAndASentMessageIsMarked) {
    constexpr char kReady[] = "Ready when you are";
    constexpr char kTyped[] = "Typed it";
    constexpr char kAnswer[] = "Seen it";
    // Each types only once it knows the other sees it: the first says it is ready, the
    // second types, the first sees that and types, the second sees that and sends. Each
    // ends once the server took its one message, the first also once the second's arrived.
    first().Start(ShowDeliveryMarks() + HideGroups() + Connect(kFirstAccount) + "wait-text " +
                  kSecondAsSeenByFirst + " 20\n" + "wait-text Online 1 20\n" +
                  OpenConversation(kSecondAsSeenByFirst) + Send(kReady) + "wait-text " +
                  kSecondAsSeenByFirst + " is typing... 30\ntype " + kAnswer + "\nwait-text " +
                  kTyped + " 30\nexpect-no-text is typing\nwait-text \u2714 20\n" +
                  first().ScreenshotLine("marked"));
    second().Start(ShowDeliveryMarks() + HideGroups() + Connect(kSecondAccount) + "wait-text " +
                   kFirstAsSeenBySecond + " 20\n" + "wait-text Online 1 20\n" +
                   OpenConversation(kFirstAsSeenBySecond) + "wait-text " + kReady + " 30\ntype " +
                   kTyped + "\nwait-text " + kFirstAsSeenBySecond + " is typing... 30\n" +
                   second().ScreenshotLine("typing") + "key soft1\nwait-text \u2714 20\n");
    ASSERT_TRUE(Finished(second()));
    ASSERT_TRUE(Finished(first()));
    EXPECT_EQ(Texts(first().History(kSecondAccount.uin), false), std::vector<std::string>{kTyped});
    EXPECT_EQ(Texts(second().History(kFirstAccount.uin), false), std::vector<std::string>{kReady});
}

}  // namespace
}  // namespace protocol::oscar::interop
