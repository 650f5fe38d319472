/*
 * Tests how the protocol object hands the simulated network's news to the program's handler: login
 * and the roster, timed arrivals, the order of events posted from another thread, logoff and
 * dropped connections, deletion guarded by a semaphore the program holds, reconciliation after
 * offline changes, unlisted senders, long messages and broken network files. Each test changes the
 * network through Network(), runs the loop with Settle(), moves the scripted timers with
 * Advance(), and compares handler_.Take() with the expected event strings. Nothing reaches the
 * handler until the loop runs, and handler_.wrongThread is checked to stay zero.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "ContactFields.h"
#include "platform/testing/idle_steps.h"
#include "platform/testing/trace_capture.h"
#include "platform/utf.h"
#include "protocol_fixture.h"
#include "recording_class.h"
#include "win32/user.h"

namespace protocol::testing {
namespace {

using Events = std::vector<std::string>;
using message_sequence::kSent;
using message_sequence::kWParam;

TEST_F(ProtocolTest, LoginDeliversTheRosterAndTimedEventsOnTheLoopThread) {
    EXPECT_EQ(protocol_->Login(), 1);
    // A second Login while the first is still connecting is refused with 0 and starts nothing.
    EXPECT_EQ(protocol_->Login(), 0) << "already connecting";
    EXPECT_TRUE(handler_.events.empty()) << "nothing reaches the handler outside the loop";
    Settle();
    EXPECT_EQ(handler_.Take(), kLoginEvents);
    EXPECT_EQ(protocol_->GetStatus(), ContactStatus::Online);

    // The demo roster: two groups (Friends with four contacts, the second with one) and one
    // ungrouped contact, so 500001 belongs to no group.
    const CContactList& list = protocol_->GetContactList();
    ASSERT_EQ(list.Groups().size(), 2u);
    EXPECT_EQ(list.Groups()[0]->GetDisplayName(), u"Friends");
    EXPECT_EQ(list.Groups()[0]->Items().size(), 4u);
    EXPECT_EQ(list.Groups()[1]->Items().size(), 1u);
    ASSERT_EQ(list.UngroupedItems().size(), 1u);
    EXPECT_EQ(list.GetGroup(Contact(u"420117")), list.Groups()[1]);
    EXPECT_EQ(list.GetGroup(Contact(u"500001")), nullptr);
    EXPECT_EQ(Contact(u"281046")->GetStatus(), ContactStatus::Away);

    // The scripted message from 281045 is due exactly 5000 ms after login: 4999 ms bring nothing
    // and the next 1 ms brings it. 281047 then comes online 25000 ms later (24999 + 1), 30000 ms
    // after login in all.
    Advance(4999);
    EXPECT_TRUE(handler_.Take().empty());
    Advance(1);
    EXPECT_EQ(handler_.Take(), (Events{"OnReceivMessage 281045 Hi there!"}));
    Advance(24999);
    EXPECT_TRUE(handler_.Take().empty());
    Advance(1);
    EXPECT_EQ(handler_.Take(), (Events{"OnContactLogin 281047"}));
    EXPECT_EQ(Contact(u"281047")->IsOnline(), 1);
    EXPECT_EQ(handler_.wrongThread, 0);
}

// The five calls give one event each, in posting order. The rename appears as an OnContactUpdate
// just like the Away change, and a message still arrives after its sender has gone offline.
TEST_F(ProtocolTest, EventsPostedFromTheNetworkThreadKeepTheirOrder) {
    LogIn();
    // Posted from another thread, all at once: they must arrive in this order.
    std::thread other([this] {
        Network().SetContactStatus(u"420117", ContactStatus::Online);
        Network().SetContactStatus(u"420117", ContactStatus::Away);
        Network().RenameContact(u"420117", u"Dana Lee");
        Network().SetContactStatus(u"420117", ContactStatus::Offline);
        Network().DeliverMessage(u"420117", u"bye");
    });
    other.join();
    Settle();
    EXPECT_EQ(handler_.Take(),
              (Events{"OnContactLogin 420117", "OnContactUpdate 420117", "OnContactUpdate 420117",
                      "OnContactLogoff 420117", "OnReceivMessage 420117 bye"}));
    EXPECT_EQ(Contact(u"420117")->GetDisplayName(), u"Dana Lee");
    EXPECT_EQ(handler_.wrongThread, 0);
}

// With a notice receiver set, each send's MessageSent notice takes its place among the network's
// events in call order.
TEST_F(ProtocolTest, NoticesReachTheirReceiverOnTheLoopThreadInOrderWithTheEvents) {
    protocol_->SetNoticeReceiver(&handler_);
    LogIn();
    const MessageId first = protocol_->SendTextMessageTo(Contact(u"281048"), u"ping");
    Network().DeliverMessage(u"281045", u"hi");
    const MessageId second = protocol_->SendTextMessageTo(Contact(u"420117"), u"later");
    Settle();
    EXPECT_NE(first, second);
    EXPECT_EQ(handler_.Take(),
              (Events{"MessageSent " + std::to_string(first), "OnReceivMessage 281045 hi",
                      "MessageSent " + std::to_string(second)}));
    // The echo contact 281048 returns the text 2000 ms after it was sent.
    Advance(2000);
    EXPECT_EQ(handler_.Take(), (Events{"OnReceivMessage 281048 ping"}));
    EXPECT_EQ(handler_.wrongThread, 0);
}

TEST_F(ProtocolTest, EchoContactAnswersAfterItsDelayOnlyWhileConnected) {
    LogIn();
    Contact(u"281048")->SendTextMessage(u"ping :-)");
    Settle();
    Advance(1999);
    EXPECT_TRUE(handler_.Take().empty());
    Advance(1);
    EXPECT_EQ(handler_.Take(), (Events{"OnReceivMessage 281048 ping :-)"}));

    // An echo still pending at logoff is dropped. The Take at 180 discards the logoff events, so
    // that only late arrivals could show up after the 60000 ms.
    Contact(u"281048")->SendTextMessage(u"lost");
    Settle();
    protocol_->Logoff();
    Settle();
    handler_.Take();
    Advance(60000);
    EXPECT_TRUE(handler_.Take().empty()) << "a closed session's answers never arrive";
}

// Only the three online contacts get OnContactLogoff. 281047 is still offline at this point and
// 420117 is not online either.
TEST_F(ProtocolTest, LogoffTakesEveryoneOfflineAndCancelsPendingArrivals) {
    LogIn();
    EXPECT_EQ(protocol_->Logoff(), 1);
    Settle();
    EXPECT_EQ(handler_.Take(), (Events{"OnContactLogoff 281045", "OnContactLogoff 281046",
                                       "OnContactLogoff 281048", "OnLogoff", "OnMenuChanged"}));
    EXPECT_EQ(protocol_->GetStatus(), ContactStatus::Offline);
    // Logoff returns 1 only when there was a session to end; a second call gives 0 and no events.
    EXPECT_EQ(protocol_->Logoff(), 0);
    // 120000 ms is well past 281047's scripted login at 30000 ms, which logoff cancelled, so
    // 281047 stays offline.
    Advance(120000);
    EXPECT_TRUE(handler_.Take().empty());
    EXPECT_EQ(Contact(u"281047")->IsOnline(), 0);
}

// Gives the protocol a main window whose class records kConnectionEventMessage, so that connection
// reports can be checked as message sequences.
class ConnectionEventsTest : public ProtocolTest {
  protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        // The recorder is static and shared by every test of this class, so each SetUp clears what
        // an earlier test left in it.
        received.Clear();
        context_.mainWindow =
            CreateWindowExW(0,
                            message_sequence::RecordingClass(u"ProtocolTestMain", received,
                                                             {kConnectionEventMessage}),
                            u"NUV", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(context_.mainWindow, nullptr);
    }
    // The window is destroyed before the base teardown, so that it never outlives the protocol and
    // loop that post to it.
    void TearDown() override {
        DestroyWindow(context_.mainWindow);
        ProtocolTest::TearDown();
    }
    // The connection events at the main window.
    static inline message_sequence::Recorder received;
    static inline const message_sequence::Sequence kEstablishedSeq = {
        {kConnectionEventMessage, kSent | kWParam, kConnectionEstablished}};
    static inline const message_sequence::Sequence kFailedSeq = {
        {kConnectionEventMessage, kSent | kWParam, kConnectionFailed}};
};

// A dropped connection gives the same events as a logoff, and only then a kConnectionFailed
// message to the main window.
TEST_F(ConnectionEventsTest, DroppedConnectionGoesOfflineThenTellsTheMainWindow) {
    LogIn();
    EXPECT_SEQUENCE(received, "login", kEstablishedSeq);
    Network().DropConnection();
    Settle();
    EXPECT_EQ(handler_.Take(), (Events{"OnContactLogoff 281045", "OnContactLogoff 281046",
                                       "OnContactLogoff 281048", "OnLogoff", "OnMenuChanged"}));
    EXPECT_SEQUENCE(received, "dropped connection", kFailedSeq);
    // What the program does on that message: log off, which is already done.
    EXPECT_EQ(protocol_->Logoff(), 0);
    Settle();
    EXPECT_TRUE(handler_.Take().empty());
}

// A failed login reports OnLogin 1 between two menu changes and sends no connection message at
// all. FailNextLogin affects only one attempt, so the next login succeeds normally.
TEST_F(ConnectionEventsTest, FailedLoginReportsANonZeroResultAndStaysOffline) {
    Network().FailNextLogin();
    protocol_->Login();
    Settle();
    EXPECT_EQ(handler_.Take(), (Events{"OnMenuChanged", "OnLogin 1", "OnMenuChanged"}));
    EXPECT_EQ(protocol_->GetStatus(), ContactStatus::Offline);
    EXPECT_SEQUENCE(received, "failed login", {});
    protocol_->Login();
    Settle();
    EXPECT_EQ(handler_.Take(), kLoginEvents);
}

// With releaseDeletes off, the handler keeps each delete's semaphore in heldDeletes instead of
// releasing it, so the contact object has to stay alive.
TEST_F(ProtocolTest, DeletedContactLivesUntilTheProgramReleasesTheSemaphore) {
    LogIn();
    handler_.releaseDeletes = false;
    CCLItem* doomed = Contact(u"281046");
    Network().DeleteContact(u"281046");
    Settle();
    EXPECT_EQ(handler_.Take(), (Events{"OnContactDelete 281046"}));
    EXPECT_FALSE(handler_.deletedStillListed) << "the contact leaves the list before the event";
    EXPECT_EQ(Contact(u"281046"), nullptr);
    ASSERT_EQ(handler_.heldDeletes.size(), 1u);
    HANDLE semaphore = handler_.heldDeletes[0].second;

    // Later events must not free it while the program still holds it (ASan would notice).
    Network().DeliverMessage(u"281045", u"still there?");
    Settle();
    EXPECT_EQ(doomed->GetDisplayName(), u"ben carter");

    // After the release, the next event lets the library free the contact. The handle is closed by
    // then, so a wait on it gives WAIT_FAILED.
    EXPECT_TRUE(ReleaseSemaphore(semaphore, 1, nullptr));
    Network().DeliverMessage(u"281045", u"now");
    Settle();
    // The library took the release and closed the semaphore with the contact.
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_FAILED);
}

// Changes made while offline produce no events and are applied only at the next login. The delete
// is reported before OnLogin 0, and the new contact then comes online in a third group made for
// it.
TEST_F(ProtocolTest, LoginAfterChangesWhileOfflineReconcilesTheList) {
    LogIn();
    CCLItem* anna = Contact(u"281045");
    protocol_->Logoff();
    Settle();
    Network().DeleteContact(u"281046");
    Network().AddContact({u"600600", u"Gina", u"New friends", ContactStatus::Online});
    Network().RenameContact(u"281045", u"Anna B.");
    Settle();
    EXPECT_EQ(handler_.Take(), (Events{"OnContactLogoff 281045", "OnContactLogoff 281046",
                                       "OnContactLogoff 281048", "OnLogoff", "OnMenuChanged"}));
    protocol_->Login();
    Settle();
    EXPECT_EQ(handler_.Take(), (Events{"OnMenuChanged", "OnContactDelete 281046", "OnLogin 0",
                                       "OnContactLogin 281045", "OnContactLogin 281048",
                                       "OnContactLogin 600600", "OnMenuChanged"}));
    EXPECT_EQ(Contact(u"281045"), anna) << "a contact that stays keeps its object";
    EXPECT_EQ(anna->GetDisplayName(), u"Anna B.");
    const CContactList& list = protocol_->GetContactList();
    ASSERT_EQ(list.Groups().size(), 3u);
    EXPECT_EQ(list.Groups()[2]->GetDisplayName(), u"New friends");
    EXPECT_EQ(list.GetGroup(Contact(u"600600")), list.Groups()[2]);
}

// A contact added with an online status (FreeForChat counts) gets OnContactAdd followed by
// OnContactLogin. An offline one gets only the add, and an empty group name leaves it ungrouped.
TEST_F(ProtocolTest, ContactAddedOnlineIsAddedThenComesOnline) {
    LogIn();
    Network().AddContact({u"600600", u"Gina", u"Friends", ContactStatus::FreeForChat});
    Network().AddContact({u"600601", u"Hal", u"", ContactStatus::Offline});
    Settle();
    EXPECT_EQ(handler_.Take(),
              (Events{"OnContactAdd 600600", "OnContactLogin 600600", "OnContactAdd 600601"}));
}

// A sender key that is not all digits ("12ab") is dropped without any event. The control character
// \x01 is removed from the shown text.
TEST_F(ProtocolTest, MessageFromSomeoneUnlistedAddsThemToNoGroupFirst) {
    LogIn();
    Network().DeliverMessage(u"777888999", u"hello\x01 stranger");
    Network().DeliverMessage(u"12ab", u"not a UIN: dropped");
    Settle();
    EXPECT_EQ(handler_.Take(), (Events{"OnContactAdd 777888999", "OnContactLogin 777888999",
                                       "OnReceivMessage 777888999 hello stranger"}));
    CCLItem* stranger = Contact(u"777888999");
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(protocol_->GetContactList().GetGroup(stranger), nullptr);
    EXPECT_EQ(stranger->GetProtocol(), protocol_.get());
}

// MessageBoxAnswers records each message box shown during the test.
TEST_F(ProtocolTest, UnlistedSendersJoinTheListOnlyUpToABoundPerSession) {
    platform::testing::MessageBoxAnswers boxes;
    LogIn();
    // Five senders more than the bound: the first kMaxUnlistedSenders become contacts and the last
    // five messages are dropped.
    const std::size_t senders = kMaxUnlistedSenders + 5;
    for (std::size_t i = 0; i < senders; ++i) {
        Network().DeliverMessage(platform::ToUtf16(std::to_string(700000 + i)), u"buy now");
    }
    // 700000 was added while the bound still allowed it, so its second message still arrives, like
    // any listed contact's.
    Network().DeliverMessage(u"700000", u"a known stranger still gets through");
    Network().DeliverMessage(u"281045", u"and so do listed contacts");
    Settle();
    const Events events = handler_.Take();
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.starts_with("OnContactAdd"); }),
              static_cast<long>(kMaxUnlistedSenders));
    EXPECT_EQ(Contact(platform::ToUtf16(std::to_string(700000 + kMaxUnlistedSenders)).c_str()),
              nullptr);
    EXPECT_EQ(events[events.size() - 2],
              "OnReceivMessage 700000 a known stranger still gets through");
    EXPECT_EQ(events.back(), "OnReceivMessage 281045 and so do listed contacts");
    // The messages dropped are counted, and the user is told once.
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_TRUE(boxes.seen[0].text.ends_with(u"not in your contact list: 5"));
    // A further dropped message (799999) adds to the count without showing a second box.
    Network().DeliverMessage(u"799999", u"one more");
    Settle();
    EXPECT_EQ(boxes.seen.size(), 1u);
}

// A received message longer than a shown message holds arrives whole, in consecutive
// messages; a character of two UTF-16 units is never split between them.
TEST_F(ProtocolTest, ALongReceivedMessageArrivesWholeInParts) {
    // 3999 'a's, one emoji of two UTF-16 units and 4500 'b's make 8501 units, which arrive as
    // three parts. The emoji's units sit at indices 3999 and 4000, and the first part holds only
    // the 'a's, so the cut falls before the emoji and not between its two units.
    LogIn();
    std::u16string text(3999, u'a');
    text += u"\U0001F600";
    text += std::u16string(4500, u'b');
    Network().DeliverMessage(u"281045", text);
    Settle();
    const Events events = handler_.Take();
    ASSERT_EQ(events.size(), 3u);
    const std::string prefix = "OnReceivMessage 281045 ";
    std::string joined;
    for (const std::string& event : events) {
        ASSERT_TRUE(event.starts_with(prefix)) << event;
        joined += event.substr(prefix.size());
    }
    EXPECT_EQ(joined, platform::ToUtf8(text));
    EXPECT_EQ(events[0], prefix + std::string(3999, 'a'));
}

// While offline, neither status news nor messages reach the handler. The status change is still
// applied at the next login.
TEST_F(ProtocolTest, ContactNewsWhileOfflineChangesNothingUntilLogin) {
    Network().SetContactStatus(u"281047", ContactStatus::Online);
    Network().DeliverMessage(u"281045", u"unheard");
    Settle();
    EXPECT_TRUE(handler_.Take().empty());
    LogIn();
    EXPECT_EQ(Contact(u"281047")->IsOnline(), 1);
}

// Of the five lines, only "123457 online ../../etc" makes a contact; the name is taken as plain
// text. The too-short key, the unknown status and the unrecognised line each leave one trace line
// naming the file, 3 in all.
TEST_F(ProtocolTest, MissingOrBrokenNetworkFileGivesWhatCanBeRead) {
    WriteNetworkFile(
        "group Friends\n"
        "contact 12 online Too Short\n"
        "contact 123456 sleepy Bad Status\n"
        "contact 123457 online ../../etc\n"
        "bogus line\n");
    platform::trace::SetCapture(true);
    LogIn();
    const auto trace = platform::trace::TakeCaptured();
    platform::trace::SetCapture(false);
    const CContactList& list = protocol_->GetContactList();
    ASSERT_EQ(list.Groups().size(), 1u);
    ASSERT_EQ(list.Groups()[0]->Items().size(), 1u);
    EXPECT_EQ(list.Groups()[0]->Items()[0]->GetKey(), u"123457");
    int problems = 0;
    for (const auto& line : trace) {
        problems += line.find("simulated_network.txt line") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(problems, 3);
}

// A FIFO in place of the network file gives an empty roster at once instead of holding the
// network's thread until a writer comes. In a process of its own, which the alarm ends if
// the login waits after all.
using ProtocolDeathTest = ProtocolTest;

// The threadsafe style runs the body in a freshly started child process. There alarm(10) ends a
// login that blocks on the FIFO, std::_Exit skips the fixture's teardown, and the child exits with
// 0 only if the FIFO was made and the roster came out empty.
TEST_F(ProtocolDeathTest, FifoInPlaceOfTheNetworkFileGivesAnEmptyRoster) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(10);
            const auto file = root_ / "Program Files" / "NUV" / "simulated_network.txt";
            std::filesystem::remove(file);
            const bool made = mkfifo(file.c_str(), 0600) == 0;
            LogIn();
            const CContactList& list = protocol_->GetContactList();
            std::_Exit(made && list.Groups().empty() && list.UngroupedItems().empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace protocol::testing
