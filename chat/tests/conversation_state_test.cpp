// A conversation's messages: the newest thirty, each found by the id the library gave it.
#include "ConversationState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuv {
namespace {

// An own message carries the id under which its delivery state is later looked up.
ConversationMessage Own(protocol::MessageId id, const char16_t* text) {
    ConversationMessage message;
    message.id = id;
    message.direction = MessageDirection::Sent;
    message.text = text;
    message.delivery = DeliveryState::Waiting;
    return message;
}

// Every field except the text keeps its default; the delivery test relies on that default being
// None.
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
        // Append returns true only when it drops the oldest message, so it returns false for
        // messages 1 to 30 and true for the 31st.
        EXPECT_EQ(state.Append(std::move(message)), i == 31) << i;
    }
    ASSERT_EQ(state.GetMessages().size(), kMaxConversationMessages);
    // Message 1 has been dropped, so message 2, with time 1002, is now first.
    EXPECT_EQ(state.GetMessages().front().text, u"2");
    EXPECT_EQ(state.GetMessages().front().unixTime, 1002u);
    EXPECT_EQ(state.GetMessages().back().text, u"31");
}

// Appended one after the other, messages 1 to `count` (each with that number as id, time and
// text) leave the newest thirty in order, found by index, by walking and by id.
TEST(ConversationStateTest, KeepsTheNewestThirtyInOrderAtAnyCount) {
    using protocol::MessageId;
    // The counts sit around one, two and three times the thirty-message limit, and also cover the
    // empty case.
    for (const MessageId count : {0, 1, 2, 29, 30, 31, 32, 59, 60, 61, 95}) {
        SCOPED_TRACE(count);
        ConversationState state;
        for (MessageId i = 1; i <= count; ++i) {
            ConversationMessage message = Own(i, u"");
            message.text = CString::FromUTF8(std::to_string(i));
            message.unixTime = static_cast<DWORD>(i);
            EXPECT_EQ(state.Append(std::move(message)), i > 30) << i;
        }
        // Only the newest thirty stay: count 95 gives first = 66, so ids 66 to 95 remain, while
        // count 30 or less keeps everything from 1.
        const MessageId first = count > 30 ? count - 29 : 1;
        std::vector<MessageId> expected;
        for (MessageId i = first; i <= count; ++i) {
            expected.push_back(i);
        }
        std::vector<MessageId> walked;
        for (const ConversationMessage& message : state.GetMessages()) {
            walked.push_back(message.id);
            EXPECT_EQ(message.unixTime, message.id);
            EXPECT_EQ(message.text.ToCString(), CString::FromUTF8(std::to_string(message.id)));
        }
        EXPECT_EQ(walked, expected);
        const auto& messages = state.GetMessages();
        ASSERT_EQ(messages.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(messages[i].id, expected[i]) << i;
            // Find gives the position within the kept messages, so after 95 appends id 66 is at
            // index 0.
            EXPECT_EQ(state.Find(expected[i]), i);
        }
        if (count > 0) {
            EXPECT_EQ(messages.front().id, first);
            EXPECT_EQ(messages.back().id, count);
            // Only the newest message is updated; its change is seen through the reference taken
            // before the call.
            EXPECT_TRUE(state.SetDeliveryState(count, DeliveryState::Sent));
            EXPECT_EQ(messages.back().delivery, DeliveryState::Sent);
        }
        if (first > 1) {
            // The id just before the oldest kept message has been dropped and can no longer be
            // found.
            EXPECT_EQ(state.Find(first - 1), std::nullopt);
        }
    }
}

// Whatever units a text has, it reads back the same: accented letters, other scripts,
// characters beyond the first 65,536 (two units each) and units no character pairs.
TEST(ConversationStateTest, ATextReadsBackUnitForUnit) {
    // The texts cover empty, accented, Cyrillic, surrogate pairs, lone surrogates and an embedded
    // NUL; the length 3 keeps the NUL and the b, which a plain literal would cut off.
    const std::u16string texts[] = {
        u"",
        u"A message of ordinary length, with a smiley :-) and a few words.",
        u"\u00e9t\u00e9 \u00e0 No\u00ebl \u00ff",
        u"\u041f\u0440\u0438\u0432\u0435\u0442 :-)",
        u"latin until the end \u20ac",
        u"\U0001F600 smiles \U0001D11E",
        std::u16string(u"lone high \xD83D, lone low \xDE00"),
        std::u16string(u"a\0b", 3),
    };
    for (const std::u16string& text : texts) {
        ConversationState state;
        ConversationMessage message = Received(u"");
        message.text = CString(text);
        // The copy, taken before the move, checks that copying a message also keeps its text unit
        // for unit.
        const ConversationMessage copy = message;
        state.Append(std::move(message));
        EXPECT_EQ(state.GetMessages().back().text.ToCString().Str(), text);
        EXPECT_EQ(copy.text.ToCString().Str(), text);
    }
}

// A contact renamed mid-conversation: each message keeps the name it came under.
TEST(ConversationStateTest, EachMessageKeepsTheNameItsSenderWentBy) {
    // Names repeat and alternate, so keeping a single name per contact would not match the list.
    const std::vector<CString> senders = {u"Ann", u"Ann", u"Me", u"Anna", u"Ann", u"Anna"};
    ConversationState state;
    for (const CString& sender : senders) {
        ConversationMessage message = Received(u"hi");
        message.sender = sender;
        state.Append(std::move(message));
    }
    std::vector<CString> kept;
    for (const ConversationMessage& message : state.GetMessages()) {
        kept.push_back(message.sender.Get());
    }
    EXPECT_EQ(kept, senders);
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
    // The list holds a received message, then ids 7 and 8: 8 changes the third entry, 7 changes
    // the second, and 9 or kNoMessageId change nothing, while the received message stays None.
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
    // Thirty later messages push message 1, the only one with an id, out of the window.
    for (std::size_t i = 0; i < kMaxConversationMessages; ++i) {
        state.Append(Received(u"later"));
    }
    EXPECT_FALSE(state.SetDeliveryState(1, DeliveryState::Sent));
}

}  // namespace
}  // namespace nuv
