// The library's news about sent messages and typing reaches the conversation model.
#include "CProtocolNoticeReceiver.h"

#include <gtest/gtest.h>

#include <vector>

#include "CCLItem.h"

namespace nuv {
namespace {

// Three own messages, ids 5, 6 and 7, are shown in that order. Notices name only the message id,
// with no contact, so the receiver has to find each message by id alone. Id 7 hears nothing and is
// expected to stay Waiting, while 5 becomes Sent and 6 becomes Failed.
TEST(ProtocolNoticeReceiverTest, DeliveryNoticesGiveTheirMessageItsState) {
    CChatDlg chat;
    CCLItem ann(nullptr, u"1001", u"Ann", ContactStatus::Online);
    for (protocol::MessageId id : {5, 6, 7}) {
        chat.ShowOwnMessage(&ann, id, 100, u"text");
    }
    // The receiver is built after the messages exist, so each notice refers to a message that is
    // already stored.
    CProtocolNoticeReceiver receiver(chat);
    receiver.OnNotice(protocol::notice::MessageSent{5});
    receiver.OnNotice(
        protocol::notice::MessageRefused{6, protocol::RefusalReason::RecipientOffline});
    std::vector<DeliveryState> states;
    // Messages are read back in the order they were shown, which is what lines the states up with
    // ids 5, 6 and 7.
    for (const ConversationMessage& message : chat.FindState(&ann)->GetMessages()) {
        states.push_back(message.delivery);
    }
    EXPECT_EQ(states, (std::vector<DeliveryState>{DeliveryState::Sent, DeliveryState::Failed,
                                                  DeliveryState::Waiting}));
    // Index 1 is id 6: the refusal reason carries over as the message's failure reason.
    EXPECT_EQ(chat.FindState(&ann)->GetMessages()[1].failure, FailureReason::RecipientOffline);
}

TEST(ProtocolNoticeReceiverTest, TypingNoticesSayWhoTypes) {
    CChatDlg chat;
    CCLItem ann(nullptr, u"1001", u"Ann", ContactStatus::Online);
    CProtocolNoticeReceiver receiver(chat);
    // Typing adds Ann to the dialog's set of typing contacts, and None takes her out again.
    receiver.OnNotice(protocol::notice::TypingChanged{&ann, protocol::TypingState::Typing});
    EXPECT_TRUE(chat.IsTyping(&ann));
    receiver.OnNotice(protocol::notice::TypingChanged{&ann, protocol::TypingState::None});
    EXPECT_FALSE(chat.IsTyping(&ann));
}

// The conversation holds one own message (id 4) followed by three received ones.
// AutomaticAnswerReceived{&ann, 2} marks only the last two received, so "written" stays unmarked.
// AutomaticAnswerSent appends a fifth message, and MessageSent{9} then finds that message by its
// id.
TEST(ProtocolNoticeReceiverTest, AutomaticAnswersAreMarkedOnBothSides) {
    CChatDlg chat;
    CCLItem ann(nullptr, u"1001", u"Ann", ContactStatus::Online);
    CProtocolNoticeReceiver receiver(chat);
    chat.ShowOwnMessage(&ann, 4, 100, u"are you there?");
    chat.ShowIncomingMessage(&ann, 101, u"written");
    chat.ShowIncomingMessage(&ann, 102, u"away, first part");
    chat.ShowIncomingMessage(&ann, 103, u"away, second part");
    receiver.OnNotice(protocol::notice::AutomaticAnswerReceived{&ann, 2});
    receiver.OnNotice(protocol::notice::AutomaticAnswerSent{&ann, 9, u"Back at five"});
    receiver.OnNotice(protocol::notice::MessageSent{9});
    std::vector<bool> automatic;
    for (const ConversationMessage& message : chat.FindState(&ann)->GetMessages()) {
        automatic.push_back(message.automatic);
    }
    // Expected flags per message: own 4, "written", then the two away parts and the answer.
    EXPECT_EQ(automatic, (std::vector<bool>{false, false, true, true, true}));
    const ConversationMessage& answer = chat.FindState(&ann)->GetMessages().back();
    EXPECT_EQ(answer.direction, MessageDirection::Sent);
    EXPECT_EQ(answer.text, u"Back at five");
    EXPECT_EQ(answer.delivery, DeliveryState::Sent);
    // Five rows, one for each message, so the automatic answer was drawn like any other message.
    EXPECT_EQ(chat.FindRows(&ann)->size(), 5u);
}

}  // namespace
}  // namespace nuv
