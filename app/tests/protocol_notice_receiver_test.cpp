// The library's news about sent messages and typing reaches the conversation model.
#include "CProtocolNoticeReceiver.h"

#include <gtest/gtest.h>

#include <vector>

#include "CCLItem.h"

namespace nuv {
namespace {

TEST(ProtocolNoticeReceiverTest, DeliveryNoticesGiveTheirMessageItsState) {
    CChatDlg chat;
    CCLItem ann(nullptr, u"1001", u"Ann", ContactStatus::Online);
    for (protocol::MessageId id : {5, 6, 7}) {
        chat.ShowOwnMessage(&ann, id, 100, u"text");
    }
    CProtocolNoticeReceiver receiver(chat);
    receiver.OnNotice(protocol::notice::MessageSent{5});
    receiver.OnNotice(
        protocol::notice::MessageRefused{6, protocol::RefusalReason::RecipientOffline});
    std::vector<DeliveryState> states;
    for (const ConversationMessage& message : chat.FindState(&ann)->GetMessages()) {
        states.push_back(message.delivery);
    }
    EXPECT_EQ(states, (std::vector<DeliveryState>{DeliveryState::Sent, DeliveryState::Failed,
                                                  DeliveryState::Waiting}));
    EXPECT_EQ(chat.FindState(&ann)->GetMessages()[1].failure, FailureReason::RecipientOffline);
}

TEST(ProtocolNoticeReceiverTest, TypingNoticesSayWhoTypes) {
    CChatDlg chat;
    CCLItem ann(nullptr, u"1001", u"Ann", ContactStatus::Online);
    CProtocolNoticeReceiver receiver(chat);
    receiver.OnNotice(protocol::notice::TypingChanged{&ann, protocol::TypingState::Typing});
    EXPECT_TRUE(chat.IsTyping(&ann));
    receiver.OnNotice(protocol::notice::TypingChanged{&ann, protocol::TypingState::None});
    EXPECT_FALSE(chat.IsTyping(&ann));
}

}  // namespace
}  // namespace nuv
