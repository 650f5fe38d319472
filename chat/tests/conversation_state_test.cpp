// A conversation's messages: the newest thirty, each found by the id the library gave it.
#include "ConversationState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuv {
namespace {

ConversationMessage Own(protocol::MessageId id, const char16_t* text) {
    ConversationMessage message;
    message.id = id;
    message.direction = MessageDirection::Sent;
    message.text = text;
    message.delivery = DeliveryState::Waiting;
    return message;
}

ConversationMessage Received(const char16_t* text) {
    ConversationMessage message;
    message.text = text;
    return message;
}

std::vector<DeliveryState> States(const ConversationState& state) {
    std::vector<DeliveryState> states;
    for (const ConversationMessage& message : state.GetMessages()) {
        states.push_back(message.delivery);
    }
    return states;
}

TEST(ConversationStateTest, TheThirtyFirstMessageLetsTheOldestGo) {
    ConversationState state;
    for (int i = 1; i <= 31; ++i) {
        ConversationMessage message = Received(u"");
        message.text = CString::FromUTF8(std::to_string(i));
        message.unixTime = static_cast<DWORD>(1000 + i);
        EXPECT_EQ(state.Append(std::move(message)), i == 31) << i;
    }
    ASSERT_EQ(state.GetMessages().size(), kMaxConversationMessages);
    EXPECT_EQ(state.GetMessages().front().text, u"2");
    EXPECT_EQ(state.GetMessages().front().unixTime, 1002u);
    EXPECT_EQ(state.GetMessages().back().text, u"31");
}

TEST(ConversationStateTest, DeliveryStateReachesOnlyTheMessageWithTheId) {
    using enum DeliveryState;
    struct Case {
        const char* name;
        protocol::MessageId id;
        DeliveryState state;
        bool found;
        std::vector<DeliveryState> after;
    };
    const Case cases[] = {
        {"sent", 8, Sent, true, {None, Waiting, Sent}},
        {"refused", 7, Failed, true, {None, Failed, Waiting}},
        {"an id no message has", 9, Sent, false, {None, Waiting, Waiting}},
        {"no id names no message", protocol::kNoMessageId, Sent, false, {None, Waiting, Waiting}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConversationState state;
        state.Append(Received(u"hello"));
        state.Append(Own(7, u"one"));
        state.Append(Own(8, u"two"));
        EXPECT_EQ(state.SetDeliveryState(c.id, c.state), c.found);
        EXPECT_EQ(States(state), c.after);
    }
}

TEST(ConversationStateTest, AMessagePastTheLimitIsNoLongerFound) {
    ConversationState state;
    state.Append(Own(1, u"first"));
    for (std::size_t i = 0; i < kMaxConversationMessages; ++i) {
        state.Append(Received(u"later"));
    }
    EXPECT_FALSE(state.SetDeliveryState(1, DeliveryState::Sent));
}

}  // namespace
}  // namespace nuv
