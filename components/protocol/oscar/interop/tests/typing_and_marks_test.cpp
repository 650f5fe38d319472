// What a conversation tells besides its messages, through the independent server: each
// side sees the other typing, and a message the server took is marked sent.
#include "interop_fixture.h"

namespace protocol::oscar::interop {
namespace {

// Settings, Chat, Messages: the delivery marks on.
std::string ShowDeliveryMarks() {
    return "key soft1\nmenu Settings\nkey down\nkey enter\nkey down\nkey down\nkey enter\n"
           "button Show delivery marks\nbutton OK\nkey back\nkey back\n";
}

TEST_F(InteropTest, EachSideSeesTheOtherTypeAndASentMessageIsMarked) {
    constexpr char kReady[] = "Ready when you are";
    constexpr char kTyped[] = "Typed while you watched";
    constexpr char kAnswer[] = "Seen it";
    // Each types only once it knows the other has the conversation open and sees it: the
    // second says it is ready, the first types, the second sees that and types, the first
    // sees that and sends, and ends once the server took its answer and the second's text
    // has arrived.
    first().Start(ShowDeliveryMarks() + Connect(kFirstAccount) + "wait-text " +
                  kSecondAsSeenByFirst + " 20\n" + HideGroups() + "wait-text Online 1 20\n" +
                  OpenConversation(kSecondAsSeenByFirst) + "wait-text " + kReady + " 30\ntype " +
                  kAnswer + "\nwait-text " + kSecondAsSeenByFirst + " is typing... 30\n" +
                  "key soft1\nwait-text \u2714 20\nwait-text " + kTyped + " 30\n" +
                  "expect-no-text is typing\n" + first().ScreenshotLine("marked"));
    second().Start(Connect(kSecondAccount) + "wait-text " + kFirstAsSeenBySecond + " 20\n" +
                   HideGroups() + "wait-text Online 1 20\n" +
                   OpenConversation(kFirstAsSeenBySecond) + Send(kReady) + "wait-text " +
                   kFirstAsSeenBySecond + " is typing... 30\ntype " + kTyped + "\nwait-text " +
                   kAnswer + " 30\nkey soft1\n" + second().ScreenshotLine("typing"));
    ASSERT_TRUE(Finished(second()));
    ASSERT_TRUE(Finished(first()));
    EXPECT_EQ(Texts(first().History(kSecondAccount.uin), true), std::vector<std::string>{kAnswer});
}

}  // namespace
}  // namespace protocol::oscar::interop
