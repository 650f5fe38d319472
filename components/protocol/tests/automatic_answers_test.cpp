// The user's away message: left with the network while away, and sent once per away period
// to each contact that writes, never to an automatic answer or a message kept offline.
#include "AutomaticAnswers.h"

#include "AccountPreferences.h"
#include "protocol_fixture.h"

namespace protocol::testing {
namespace {

using S = ContactStatus;

// Every step runs against one AutomaticAnswers, so who has been answered carries from step to
// step. Only away-type statuses with a non-empty text answer. A message flagged as an automatic
// answer gets no answer, and so does one with the third field set, which is the kept-offline case.
// Contact 1001 is answered once and then not again, even after its own status changes to
// DoNotDisturb.
TEST(AutomaticAnswers, AnswerThePeopleWhoWriteOnceWhileAway) {
    struct Step {
        const char* what;
        network_event::MessageReceived message;
        S own;
        std::u16string awayText;
        bool answered;
    };
    const std::u16string text = u"Back at five";
    const Step steps[] = {
        {"online", {u"1001", u"hi"}, S::Online, text, false},
        {"free for chat", {u"1001", u"hi"}, S::FreeForChat, text, false},
        {"invisible", {u"1001", u"hi"}, S::Invisible, text, false},
        {"away without a text", {u"1001", u"hi"}, S::Away, u"", false},
        {"an automatic answer", {u"1001", u"away too", 0, true}, S::Away, text, false},
        {"kept while offline", {u"1001", u"hi", 1'600'000'000}, S::Away, text, false},
        {"first while away", {u"1001", u"hi"}, S::Away, text, true},
        {"second from the same", {u"1001", u"hi again"}, S::Away, text, false},
        {"same, other away status", {u"1001", u"hi"}, S::DoNotDisturb, text, false},
        {"another, not available", {u"1002", u"hi"}, S::NotAvailable, text, true},
        {"a third, occupied", {u"1003", u"hi"}, S::Occupied, text, true},
    };
    // A single instance for all steps, because the expected results depend on what earlier steps
    // recorded.
    AutomaticAnswers answers;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(answers.Answers(step.message, step.own, step.awayText), step.answered);
    }
    // Reset forgets who has been answered, so 1001 is answered again as in a new away period.
    answers.Reset();
    EXPECT_TRUE(answers.Answers({u"1001", u"hi"}, S::Away, text)) << "a new away period";
}

TEST(AutomaticAnswers, AwayTextIsOneCleanLineOfBoundedLength) {
    // Both ends are trimmed. CR and LF each become a space, so '\r\n' turns into two spaces.
    EXPECT_EQ(CleanAwayText(u"  Out\r\nto lunch\t"), u"Out  to lunch");
    EXPECT_EQ(CleanAwayText(u" \t\r\n"), u"");
    // kMaxAwayTextLength - 1 x's plus a surrogate pair gives one code unit more than the bound.
    // Cutting at the bound would split the pair, so the whole emoji is dropped.
    std::u16string cutInPair(kMaxAwayTextLength - 1, u'x');
    cutInPair += u"\U0001F600";
    EXPECT_EQ(CleanAwayText(cutInPair), std::u16string(kMaxAwayTextLength - 1, u'x'));
}

// Stores 'Back at five' as the away text and registers handler_ for notices. AutomaticAnswerSent
// and AutomaticAnswerReceived then show up in handler_.Take() beside the usual events.
class AwayTest : public ProtocolTest {
  protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        StoredPreferences stored;
        stored.account = DefaultAccount();
        stored.awayText = u"Back at five";
        protocol_->SetPreferences(WritePreferences(stored));
        protocol_->SetNoticeReceiver(&handler_);
    }

    // What `uin` writing `text` made happen, with the network's answer to an automatic
    // answer (sent while the message was handled).
    std::vector<std::string> Write(const char16_t* uin, const char16_t* text) {
        Network().DeliverMessage(uin, text);
        // The first Settle handles the delivered message, which sends the automatic answer.
        Settle();
        // The second Settle lets what that sending posted, the delivery mark, run before the
        // notices are taken.
        Settle();
        return handler_.Take();
    }
};

TEST_F(AwayTest, AwayStatusesLeaveTheAwayMessageAndOthersTakeItBack) {
    LogIn();
    EXPECT_EQ(Network().UserAwayText(), u"");
    // Each away-type status leaves the text with the network, and going back to Online takes it
    // back. The loop checks both directions for each status.
    for (const S status : {S::Away, S::NotAvailable, S::Occupied, S::DoNotDisturb}) {
        protocol_->SetStatus(status);
        Settle();
        EXPECT_EQ(Network().UserAwayText(), u"Back at five");
        protocol_->SetStatus(S::Online);
        Settle();
        EXPECT_EQ(Network().UserAwayText(), u"");
    }
    // FreeForChat is not an away status, so no text is left.
    protocol_->SetStatus(S::FreeForChat);
    Settle();
    EXPECT_EQ(Network().UserAwayText(), u"");
}

TEST_F(AwayTest, LoginWithAnAwayStatusLeavesTheAwayMessage) {
    // Setting a status while offline logs in with it, and the away text is left as part of that
    // login.
    protocol_->SetStatus(S::Occupied);
    Settle();
    EXPECT_EQ(protocol_->GetStatus(), S::Occupied);
    EXPECT_EQ(Network().UserAwayText(), u"Back at five");
}

TEST_F(AwayTest, AnAwayStatusChosenWhileConnectingLeavesTheAwayMessage) {
    // The status is chosen before the connection completes, and it must still take effect with its
    // away text.
    protocol_->Login();
    protocol_->SetStatus(S::Away);
    Settle();
    EXPECT_EQ(protocol_->GetStatus(), S::Away);
    EXPECT_EQ(Network().UserAwayText(), u"Back at five");
}

// Message ids count up across all answers sent in the test: 1, 2, 3.
TEST_F(AwayTest, EachContactGetsTheAwayMessageOncePerAwayPeriod) {
    LogIn();
    protocol_->SetStatus(S::Away);
    Settle();
    handler_.Take();
    // The network takes the answer like any message: its delivery mark follows.
    const auto answered = [](const std::string& uin, const std::string& text, int id) {
        return std::vector<std::string>{"OnReceivMessage " + uin + " " + text,
                                        "AutomaticAnswerSent " + uin + " Back at five",
                                        "MessageSent " + std::to_string(id)};
    };
    EXPECT_EQ(Write(u"281045", u"are you there?"), answered("281045", "are you there?", 1));
    // Taking the sent answer out of the network's list leaves only 281046's answer for the final
    // check.
    EXPECT_TRUE(Network().TakeSentMessage(u"281045", u"Back at five"));
    EXPECT_EQ(Write(u"281045", u"hello?"),
              (std::vector<std::string>{"OnReceivMessage 281045 hello?"}));
    EXPECT_EQ(Write(u"281046", u"hi"), answered("281046", "hi", 2));
    protocol_->SetStatus(S::NotAvailable);
    Settle();
    handler_.Take();
    // Changing to NotAvailable starts a new away period, so 281045 is answered again.
    EXPECT_EQ(Write(u"281045", u"again?"), answered("281045", "again?", 3)) << "a new away period";
    EXPECT_TRUE(Network().TakeSentMessage(u"281045", u"Back at five"));
    protocol_->SetStatus(S::Online);
    Settle();
    handler_.Take();
    // Back online, messages are received but never answered.
    EXPECT_EQ(Write(u"281045", u"now?"), (std::vector<std::string>{"OnReceivMessage 281045 now?"}));
    EXPECT_EQ(Network().SentMessages(), std::vector<std::u16string>{u"281046: Back at five"});
}

// Both sides are away. The contact's automatic answer arrives marked, and the user's own away
// state must not answer it.
TEST_F(AwayTest, AutomaticAnswerArrivesMarkedAndIsNeverAnswered) {
    LogIn();
    protocol_->SetStatus(S::Away);
    Network().SetContactAway(u"281045", u"On holiday");
    Settle();
    handler_.Take();
    ASSERT_NE(protocol_->SendTextMessageTo(Contact(u"281045"), u"Hello"), kNoMessageId);
    Settle();
    EXPECT_EQ(handler_.Take(),
              (std::vector<std::string>{"MessageSent 1", "OnReceivMessage 281045 On holiday",
                                        "AutomaticAnswerReceived 281045 1"}));
    EXPECT_TRUE(Network().TakeSentMessage(u"281045", u"Hello"));
    // Hello was taken above, so an empty list means nothing was sent back.
    EXPECT_TRUE(Network().SentMessages().empty()) << "no answer to an automatic answer";
    // Once per away period of the contact too.
    ASSERT_NE(protocol_->SendTextMessageTo(Contact(u"281045"), u"Hello again"), kNoMessageId);
    Settle();
    // The contact answers once per its away period, so only the delivery mark comes back.
    EXPECT_EQ(handler_.Take(), (std::vector<std::string>{"MessageSent 2"}));
}

}  // namespace
}  // namespace protocol::testing
