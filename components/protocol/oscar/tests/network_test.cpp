// The OSCAR network on real sockets against the loopback test server: sign-on, the
// server's list, presence, messages both ways, offline messages, rate limits, and the ways
// a server fails. Waits are bounded; a test that gets no answer fails instead of hanging.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

#include <netinet/tcp.h>

#include "oscar/oscar_network.h"
#include "oscar/sign_on.h"
#include "oscar/tcp_stream.h"
#include "oscar_test_server.h"
#include "platform/utf.h"

namespace protocol::oscar {
namespace {

using testing::kTestPassword;
using testing::kTestUin;
using testing::OscarTestServer;
using testing::SmallTestAccount;
using testing::TestRateClass;
// Every WaitFor and WaitUntil call gives up after this long, so a missing answer fails the test
// instead of blocking it.
constexpr auto kAnswerLimit = std::chrono::seconds(10);

// Collects what the network reports, from its thread.
class EventLog {
  public:
    // The sink keeps a pointer to this log, so the log must outlive the network that calls it.
    // Each event is stored under the mutex and all waiters are woken.
    Network::EventSink Sink() {
        return [this](NetworkEvent event) {
            std::lock_guard lock(mutex_);
            events_.push_back(std::move(event));
            changed_.notify_all();
        };
    }

    // The first event of this kind that `match` accepts, waiting for it a bounded time.
    template <typename Event>
    std::optional<Event> WaitFor(std::function<bool(const Event&)> match = nullptr) {
        std::unique_lock lock(mutex_);
        std::optional<Event> found;
        // The predicate rescans every event on each wake, so an event that came before the call is
        // found too. Events are never removed, so a second wait for the same kind returns the same
        // first match. On timeout, found stays empty.
        changed_.wait_for(lock, kAnswerLimit, [&] {
            for (const auto& event : events_) {
                const auto* e = std::get_if<Event>(&event);
                if (e && (!match || match(*e))) {
                    found = *e;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    template <typename Event>
    int Count() {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count_if(events_.begin(), events_.end(), [](const auto& e) {
            return std::holds_alternative<Event>(e);
        }));
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<NetworkEvent> events_;
};

class OscarNetworkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The account and the online presence of 281045 are set before any test connects.
        server_.AddAccount(SmallTestAccount());
        server_.SetPresence("281045", 0x0000);
    }

    std::unique_ptr<OscarNetwork> Connect(EventLog& log,
                                          const std::string& password = kTestPassword) {
        auto network = std::make_unique<OscarNetwork>("127.0.0.1", server_.Port());
        network->SetEventSink(log.Sink());
        Account account;
        account.uin = platform::ToUtf16(kTestUin);
        // Only the digest of the password is handed to the network, never the password itself.
        network->Connect(account, DigestOfPassword(password), ContactStatus::Online);
        return network;
    }

    OscarTestServer server_;
};

TEST_F(OscarNetworkTest, SignOnBringsTheListPresenceAndMessagesBothWays) {
    EventLog log;
    auto network = Connect(log);
    const auto login = log.WaitFor<network_event::LoggedIn>();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->roster.groups, (std::vector<std::u16string>{u"Friends", u"Work"}));
    ASSERT_EQ(login->roster.contacts.size(), 3u);
    EXPECT_EQ(login->roster.contacts[1].name, u"Ben Carter");
    EXPECT_EQ(login->roster.contacts[2].group, u"Work");
    // The password went as the answer over its digest.
    EXPECT_EQ(server_.LoginsWithDigestedPassword(), std::vector<bool>{true});

    // Who is online already, and who comes.
    EXPECT_TRUE(log.WaitFor<network_event::ContactStatusChanged>(
        [](const auto& e) { return e.uin == u"281045" && e.status == ContactStatus::Online; }));
    // Presence of 281046 is changed only after the server has our sign-on, so the change arrives
    // while we are online.
    ASSERT_TRUE(server_.WaitUntil([&] { return server_.SignedOn(kTestUin); }));
    server_.SetPresence("281046", 0x0001);
    EXPECT_TRUE(log.WaitFor<network_event::ContactStatusChanged>(
        [](const auto& e) { return e.uin == u"281046" && e.status == ContactStatus::Away; }));

    server_.Deliver("281045", kTestUin, 0x0000, "Hi there");
    const auto received = log.WaitFor<network_event::MessageReceived>();
    ASSERT_TRUE(received);
    EXPECT_EQ(received->uin, u"281045");
    EXPECT_EQ(received->text, u"Hi there");

    // The id 7 must come back in MessageAccepted. The non-ASCII text must reach the server as
    // charset 2.
    network->SendTextMessage(7, u"281045", u"Grüße :-)");
    const auto accepted = log.WaitFor<network_event::MessageAccepted>();
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->id, 7u);
    const auto sent = server_.ReceivedMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].from, kTestUin);
    EXPECT_EQ(sent[0].to, "281045");
    EXPECT_EQ(sent[0].charset, 0x0002);
    EXPECT_EQ(sent[0].text, u"Grüße :-)");
    // The server records status 0 for the Online status requested in Connect.
    EXPECT_EQ(server_.StatusOf(kTestUin), 0x00000000u);
}

TEST_F(OscarNetworkTest, WrongPasswordAndRateLimitedLoginFailTheLogin) {
    EventLog wrong;
    auto first = Connect(wrong, "not it");
    const auto refused = wrong.WaitFor<network_event::LoginFailed>();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->reason, network_event::LoginRefusal::WrongPassword);

    // The server refuses later logins with code 0x0018, which the network must report as
    // RateLimited and not as a wrong password.
    server_.RefuseLogins(0x0018);
    EventLog limited;
    auto second = Connect(limited);
    const auto later = limited.WaitFor<network_event::LoginFailed>();
    ASSERT_TRUE(later);
    EXPECT_EQ(later->reason, network_event::LoginRefusal::RateLimited);
    EXPECT_EQ(limited.Count<network_event::LoggedIn>(), 0);
}

TEST_F(OscarNetworkTest, MessagesKeptWhileAwayArriveAtLoginOnce) {
    server_.KeepOfflineMessage(kTestUin, {"420117", "Call me back"});
    EventLog log;
    auto network = Connect(log);
    const auto kept = log.WaitFor<network_event::MessageReceived>();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->uin, u"420117");
    EXPECT_EQ(kept->text, u"Call me back");
    network->Disconnect();
    // The next connection waits until the server has seen this one sign off, so the two sessions
    // do not overlap.
    ASSERT_TRUE(server_.WaitUntil([&] { return !server_.SignedOn(kTestUin); }));

    EventLog again;
    auto next = Connect(again);
    ASSERT_TRUE(again.WaitFor<network_event::LoggedIn>());
    ASSERT_TRUE(server_.WaitUntil([&] { return server_.SignedOn(kTestUin); }));
    // The end of the kept messages came and went: nothing was kept any more.
    server_.Deliver("420117", kTestUin, 0, "now");
    ASSERT_TRUE(again.WaitFor<network_event::MessageReceived>());
    // Only the "now" message arrived, which shows the kept message was not delivered again at the
    // second login.
    EXPECT_EQ(again.Count<network_event::MessageReceived>(), 1);
}

TEST_F(OscarNetworkTest, MessagesBackToBackStayInsideTheServersRateLimits) {
    // Strict enough that ten messages at once would be dropped by the server.
    server_.SetMessageRateClass({4, 120, 100, 80, 20, 150});
    EventLog log;
    auto network = Connect(log);
    ASSERT_TRUE(log.WaitFor<network_event::LoggedIn>());
    // All ten are sent without pauses; keeping them under the strict rate class is the network's
    // job.
    for (std::uint64_t id = 1; id <= 10; ++id) {
        network->SendTextMessage(id, u"281045", u"message " + std::u16string(1, u'0' + id % 10));
    }
    ASSERT_TRUE(
        log.WaitFor<network_event::MessageAccepted>([](const auto& e) { return e.id == 10; }));
    EXPECT_EQ(server_.RateViolations(), 0);
    EXPECT_EQ(server_.ReceivedMessages().size(), 10u);
    EXPECT_EQ(log.Count<network_event::MessageAccepted>(), 10);
}

TEST_F(OscarNetworkTest, ADroppedConnectionOrGarbageIsAConnectionLoss) {
    for (const bool garbage : {false, true}) {
        EventLog log;
        auto network = Connect(log);
        ASSERT_TRUE(log.WaitFor<network_event::LoggedIn>());
        ASSERT_TRUE(server_.WaitUntil([&] { return server_.SignedOn(kTestUin); }));
        // The ternary is used only for its side effect: either the server sends bytes that are not
        // a frame, or it closes the connection.
        garbage ? server_.SendGarbage() : server_.DropConnections();
        EXPECT_TRUE(log.WaitFor<network_event::ConnectionLost>()) << garbage;
        // Destroying the network and dropping what is left on the server lets the next round start
        // with no open session.
        network.reset();
        server_.DropConnections();
    }
}

TEST_F(OscarNetworkTest, AServerNobodyListensOnFailsAtOnce) {
    // A port that was free a moment ago.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Binding to port 0 lets the system pick a free port, and getsockname reads it back. After
    // close nothing listens there, so connecting is refused.
    bind(probe, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);

    EventLog log;
    OscarNetwork network("127.0.0.1", ntohs(address.sin_port));
    network.SetEventSink(log.Sink());
    Account account;
    account.uin = platform::ToUtf16(kTestUin);
    network.Connect(account, DigestOfPassword(kTestPassword), ContactStatus::Online);
    // A refused connection is reported as ConnectionLost, not as a failed login.
    EXPECT_TRUE(log.WaitFor<network_event::ConnectionLost>());
}

// A server that vanishes without closing the connection is noticed within a bounded time:
// the system gives up on bytes the server does not acknowledge within half a minute.
TEST_F(OscarNetworkTest, UnacknowledgedBytesEndTheConnectionWithinHalfAMinute) {
    TcpStream stream("127.0.0.1", server_.Port());
    ASSERT_FALSE(stream.Closed());
    unsigned limitMs = 0;
    socklen_t length = sizeof limitMs;
    // TCP_USER_TIMEOUT is in milliseconds, so the checked range is above 0 and at most 30 seconds.
    ASSERT_EQ(getsockopt(stream.Descriptor(), IPPROTO_TCP, TCP_USER_TIMEOUT, &limitMs, &length), 0);
    EXPECT_GT(limitMs, 0u);
    EXPECT_LE(limitMs, 30000u);
}

TEST_F(OscarNetworkTest, LogoffAndTheProgramsEndSignOffCleanly) {
    EventLog log;
    auto network = Connect(log);
    ASSERT_TRUE(log.WaitFor<network_event::LoggedIn>());
    network->Disconnect();
    EXPECT_TRUE(log.WaitFor<network_event::LoggedOff>());
    // An explicit Disconnect must send exactly one sign-off frame and report LoggedOff.
    EXPECT_TRUE(server_.WaitUntil([&] { return server_.SignOffFrames() == 1; }));

    EventLog again;
    network = Connect(again);
    ASSERT_TRUE(again.WaitFor<network_event::LoggedIn>());
    // Destroying the network without calling Disconnect must still sign off, which brings the
    // server's count to 2.
    network.reset();
    EXPECT_TRUE(server_.WaitUntil([&] { return server_.SignOffFrames() == 2; }));
}

}  // namespace
}  // namespace protocol::oscar
