/*
 * Tests the "net" script commands that drive the simulated network from the other side. Each
 * script is parsed into lines, and each line's action runs on a driver. After each action the
 * fixture takes the events the program's handler received, so every line can be checked against
 * exactly what it caused. The tests cover logins, contact and group changes, timed behaviour,
 * checks of what the network received, held acknowledgements, typing, away texts, privacy lists,
 * and refusing bad arguments when a script is read.
 */
#include "NetScriptCommands.h"

#include <algorithm>

#include "platform/automation_error.h"
#include "platform/driver.h"
#include "platform/script_commands.h"
#include "platform/testing/idle_steps.h"
#include "protocol_fixture.h"

namespace protocol::testing {
namespace {

using Events = std::vector<std::string>;
using platform::automation::AutomationError;
using platform::automation::ParseScript;

// The fixture points the script commands at this test's protocol object for the length of each
// test.
class NetScriptTest : public ProtocolTest {
  protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        // The commands act on protocol_, so the target is set only after the base fixture is set
        // up.
        SetScriptTarget(protocol_.get());
    }
    void TearDown() override {
        // The target is cleared before the base teardown, so no command can reach the protocol
        // object after that.
        ClearScriptTarget(protocol_.get());
        ProtocolTest::TearDown();
    }

    // Runs each line and returns the events it caused.
    std::vector<Events> Run(std::string_view script) {
        std::vector<Events> caused;
        // caused[i] holds the events of line i, because each line's events are taken right after
        // its action returns.
        for (auto& line : ParseScript(script)) {
            line.action(driver_);
            caused.push_back(handler_.Take());
        }
        return caused;
    }
    platform::automation::Driver driver_;
};

TEST_F(NetScriptTest, CommandsDriveTheNetworkAndReturnOnceTheProgramHasTheNews) {
    const auto caused =
        Run("net login-fail\n"
            "net login\n"
            "net online 420117\n"
            "net offline 281045\n"
            "net add 600600 \"Gina Ortiz\" \"New friends\"\n"
            "net add 600601 Hal\n"
            "net update 600600 Gina O.\n"
            "net message 600601 Hi, it's Hal\n"
            "net group-add Book club\n"
            "net delete 281046\n"
            "net drop\n"
            "net login\n"
            "net logoff\n");
    // The failed login shows "OnLogin 1" and the good one the usual login events. "net add" with
    // an unknown group adds the group before the contact. The second login brings back only 281048
    // and 420117: 281045 was set offline and 281046 was deleted.
    const std::vector<Events> expected = {
        {"OnMenuChanged", "OnLogin 1", "OnMenuChanged"},
        kLoginEvents,
        {"OnContactLogin 420117"},
        {"OnContactLogoff 281045"},
        {"OnGroupAdd New friends", "OnContactAdd 600600"},
        {"OnContactAdd 600601"},
        {"OnContactUpdate 600600"},
        {"OnReceivMessage 600601 Hi, it's Hal"},
        {"OnGroupAdd Book club"},
        {"OnContactDelete 281046"},
        {"OnContactLogoff 281048", "OnContactLogoff 420117", "OnLogoff", "OnMenuChanged"},
        {"OnMenuChanged", "OnLogin 0", "OnContactLogin 281048", "OnContactLogin 420117",
         "OnMenuChanged"},
        {"OnContactLogoff 281048", "OnContactLogoff 420117", "OnLogoff", "OnMenuChanged"},
    };
    EXPECT_EQ(caused, expected);
    EXPECT_EQ(Contact(u"600600")->GetDisplayName(), u"Gina O.");
    // A contact added with no group name ends up in no group.
    EXPECT_EQ(protocol_->GetContactList().GetGroup(Contact(u"600601")), nullptr);
    // The handler counts events that came on another thread, and there must be none.
    EXPECT_EQ(handler_.wrongThread, 0);
}

TEST_F(NetScriptTest, TimedBehaviourFollowsTheScriptsWaits) {
    Run("net login\n");
    // The greeting from 281045 comes only when the script's wait lets 5000 ms pass on the clock.
    driver_.Wait(5000);
    EXPECT_EQ(handler_.Take(), (Events{"OnReceivMessage 281045 Hi there!"}));
}

TEST_F(NetScriptTest, ExpectSentPassesOncePerMessageTheNetworkReceivedWhileConnected) {
    Run("net login\n");
    Contact(u"281045")->SendTextMessage(u"Hi :-)");
    Contact(u"281045")->SendTextMessage(u"Hi :-)");
    // A message to an offline contact still counts as received, because it was sent while
    // connected.
    Contact(u"420117")->SendTextMessage(u"to an offline contact");
    EXPECT_NO_THROW(
        Run("net expect-sent 281045 Hi :-)\n"
            "net expect-sent 420117 to an offline contact\n"
            "net expect-sent 281045 Hi :-)\n"));
    // Each check below runs after the three expectations above have taken every message.
    const struct {
        const char* line;
        const char* reason;
    } failing[] = {
        {"net expect-sent 281045 Hi :-)", "each message passes one expectation"},
        {"net expect-sent 281046 Hi :-)", "the text went to another contact"},
    };
    for (const auto& c : failing) {
        EXPECT_THROW(Run(c.line), AutomationError) << c.reason;
    }
}

TEST_F(NetScriptTest, FailedExpectSentNamesWhatTheNetworkReceived) {
    Run("net login\n");
    Contact(u"281048")->SendTextMessage(u"ping");
    try {
        Run("net expect-sent 281048 pong\n");
        // The error lists what the network did receive, in the form "UIN: TEXT".
        FAIL() << "pong was never sent";
    } catch (const AutomationError& error) {
        EXPECT_NE(std::string(error.what()).find("281048: ping"), std::string::npos)
            << error.what();
    }
}

TEST_F(NetScriptTest, HeldMessagesAreAnsweredWhenTheScriptSays) {
    // The user hears of the refusal in a box.
    platform::testing::MessageBoxAnswers boxes;
    protocol_->SetNoticeReceiver(&handler_);
    Run("net login\n");
    const MessageId first = protocol_->SendTextMessageTo(Contact(u"281045"), u"one");
    // The first message was sent before holding began, so it is acknowledged at once and is not in
    // caused.
    Run("net hold-acks\n");
    const MessageId second = protocol_->SendTextMessageTo(Contact(u"281045"), u"two");
    const MessageId third = protocol_->SendTextMessageTo(Contact(u"281046"), u"three");
    const auto caused = Run("net ack\n");
    // "net ack" ended the holding, so the fourth message is acknowledged at once and only the
    // fifth is held for the refusal.
    const MessageId fourth = protocol_->SendTextMessageTo(Contact(u"281045"), u"four");
    Run("net hold-acks\n");
    const MessageId fifth = protocol_->SendTextMessageTo(Contact(u"281045"), u"five");
    const auto refused = Run("net refuse offline\n");
    const auto id = [](MessageId m) { return std::to_string(m); };
    ASSERT_EQ(caused.size(), 1u);
    EXPECT_EQ(caused[0], (Events{"MessageSent " + id(second), "MessageSent " + id(third)}));
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], (Events{"MessageRefused " + id(fifth) + " offline"}));
    EXPECT_NE(first, second);
    EXPECT_NE(fourth, fifth);
    // Answered at once when nothing is held.
    EXPECT_EQ(Run("net refuse\n")[0], Events{});
}

TEST_F(NetScriptTest, TypingGoesBothWaysAndAnEchoingContactTypesBack) {
    protocol_->SetNoticeReceiver(&handler_);
    Run("net login\n");
    const auto caused = Run("net typing 281045 typing\nnet typing 281045 stopped\n");
    // The handler reports the typing state as a number: 2 for typing, 1 for paused and 0 for
    // stopped.
    EXPECT_EQ(caused, (std::vector<Events>{{"Typing 281045 2"}, {"Typing 281045 0"}}));
    // Nothing has been told to 281048 yet, so the check fails.
    EXPECT_THROW(Run("net expect-typing 281048 paused\n"), AutomationError) << "nothing told";
    protocol_->SendTyping(Contact(u"281048"), TypingState::Paused);
    // The user's typing is echoed back by 281048, so the check's line also shows the contact
    // typing.
    EXPECT_EQ(Run("net expect-typing 281048 paused\n")[0], Events{"Typing 281048 1"})
        << "281048 echoes";
    protocol_->SendTyping(Contact(u"281045"), TypingState::Typing);
    EXPECT_EQ(Run("net expect-typing 281045 typing\n")[0], Events{}) << "281045 does not";
}

TEST_F(NetScriptTest, AContactThatGoesAwayLeavesItsTextForWhoAsks) {
    platform::testing::MessageBoxAnswers boxes;
    Run("net login\n");
    EXPECT_EQ(Run("net away 281045 Back at five\n")[0], Events{"OnContactUpdate 281045"});
    protocol_->RequestAwayText(Contact(u"281045"));
    protocol_->RequestAwayText(Contact(u"281046"));
    Settle();
    std::vector<std::u16string> texts;
    for (const auto& box : boxes.seen) {
        texts.push_back(box.text);
    }
    // The texts are sorted so the check does not depend on which box came first.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::u16string>{
                         u"Away message of Anna Berg:\n\nBack at five",
                         Contact(u"281046")->GetDisplayName().Str() + u" left no away message."}));
}

TEST_F(NetScriptTest, PrivacyListsAreChangedAndCheckedFromTheOtherSide) {
    const auto caused =
        Run("net login\n"
            "net privacy 7770001 ignored on\n"
            "net privacy 281045 visible on\n"
            "net privacy 281045 invisible on\n"
            "net privacy 281045 visible off\n"
            "net expect-privacy 7770001 ignored\n"
            "net expect-privacy 281045 invisible\n"
            "net expect-privacy 420117 none\n");
    // Putting 7770001 on the ignored list changes the program's menu.
    EXPECT_EQ(caused[1], (Events{"OnMenuChanged"}));
    EXPECT_TRUE(protocol_->Privacy().Ignores(u"7770001"));
    // "visible off" took 281045 off the visible list, so only the invisible list holds it.
    EXPECT_FALSE(protocol_->Privacy().Holds({u"281045", PrivacyList::Visible}));
    try {
        // The action runs here directly so its error can be caught. The error names the lists the
        // UIN is actually on and the lists that were expected.
        ParseScript("net expect-privacy 281045 ignored visible\n")[0].action(driver_);
        ADD_FAILURE() << "passed";
    } catch (const AutomationError& error) {
        EXPECT_NE(std::string(error.what()).find("on invisible, not on ignored visible"),
                  std::string::npos)
            << error.what();
    }
}

TEST_F(NetScriptTest, BadArgumentsAreRefusedWhenTheScriptIsRead) {
    const char* bad[] = {
        "net login now",
        "net online 12",
        "net online abcde",
        "net offline",
        "net add 600600",
        "net add 600600 \"Open quote",
        "net add 12 Name",
        "net add 600600 a b c",
        "net update 600600",
        "net delete ../600600",
        "net message 281045",
        "net group-add",
        "net drop hard",
        "net message 281045 \x01",
        "net expect-sent 281045",
        "net expect-sent Anna hi",
        "net hold-acks now",
        "net ack 3",
        "net refuse busy",
        "net typing 281045",
        "net typing 281045 fast",
        "net expect-typing 281045",
        "net away 281045",
        "net privacy 281045 ignored",
        "net privacy 281045 hidden on",
        "net privacy 12 ignored on",
        "net expect-privacy 281045",
        "net expect-privacy 281045 ignored blocked",
    };
    for (const char* line : bad) {
        // ParseScript itself refuses each of these lines, so a bad script fails before any line
        // acts on the network.
        EXPECT_THROW(ParseScript(line), AutomationError) << line;
    }
}

TEST_F(NetScriptTest, CommandsNeedAProtocolObject) {
    // The lines are parsed while the target exists. Running them after the target is cleared and
    // the object is destroyed must throw.
    auto lines = ParseScript("net login\n");
    ClearScriptTarget(protocol_.get());
    protocol_.reset();
    EXPECT_THROW(lines[0].action(driver_), AutomationError);
}

}  // namespace
}  // namespace protocol::testing
