// The session state machine against a server played by the test: every frame the client
// writes is read back, every answer is built as a server sends it, and time is whatever
// the test says it is.
#include <gtest/gtest.h>

#include <variant>

#include "oscar/authorisation.h"
#include "oscar/away_messages.h"
#include "oscar/byte_writer.h"
#include "oscar/flap.h"
#include "oscar/instant_messages.h"
#include "oscar/md5.h"
#include "oscar/oscar_session.h"
#include "oscar/presence.h"
#include "oscar/server_roster.h"
#include "oscar/snac.h"
#include "oscar/tlv.h"
#include "server_packets.h"

namespace protocol::oscar {
namespace {

using testing::FlaggedCommand;
using testing::kTestPassword;
using testing::kTestUin;

// Records every call the session makes on its host, so a test can read back what the client did:
// hosts opened as "host:port" strings, whole frames written, closes counted, and events in the
// order they were reported.
class FakeHost : public SessionHost {
  public:
    // Each open starts a new byte stream. The decoder is replaced so that a partial frame left
    // from the previous connection is not joined to the first bytes of the next one.
    void Open(const std::string& host, std::uint16_t port) override {
        opened.push_back(host + ":" + std::to_string(port));
        decoder = FlapDecoder();
    }
    // Bytes go through the same FLAP decoder the session's peer would use. A write may hold
    // several frames, each appended in turn. It may also end mid-frame, and the remainder waits in
    // the decoder until later writes complete it.
    void Write(std::vector<std::uint8_t> bytes) override {
        decoder.Feed(bytes);
        while (auto frame = decoder.Next()) {
            frames.push_back(std::move(*frame));
        }
    }
    // Only counted; tests check that a connection was closed, not which one.
    void Close() override { ++closes; }
    void Report(NetworkEvent event) override { events.push_back(std::move(event)); }

    // One entry per Open call in call order, so after a full sign-on the login host is first and
    // the redirect host second.
    std::vector<std::string> opened;
    // Frames from every connection since this host was created; Written() walks this with the
    // fixture's seen_ cursor.
    std::vector<FlapFrame> frames;
    std::vector<NetworkEvent> events;
    int closes = 0;
    FlapDecoder decoder;
};

// Packs a SNAC's family into the upper 16 bits and its subtype into the lower 16, so one integer
// names a command in the expected sequences; Key(0x13, 0x08) is 0x00130008.
std::uint32_t Key(std::uint16_t family, std::uint16_t subtype) {
    return (std::uint32_t{family} << 16) | subtype;
}

// Plays the server against an OscarSession. Serve builds the frames a server would send. Written
// and LastSnac read back what the client sent. now_ is the only clock, passed into every session
// call. The helpers run sign-on in three nested stages: Authorize, then OpenService, then SignOn.
// Each stage asserts the exact commands written at every step.
class SessionTest : public ::testing::Test {
  public:
    // A server frame to the session.
    void Serve(const Command& command, std::uint16_t flags = 0) {
        // The SNAC header is family, subtype, flags and a request id of 0, then the body. Commands
        // that must answer a specific client request are built by hand and sent with ServeFrame
        // instead.
        ByteWriter snac;
        snac.U16(command.family).U16(command.subtype).U16(flags).U32(0).Append(command.data);
        // Every server frame takes the next sequence number, starting at 100, so frames from one
        // server run consecutively.
        Feed(EncodeFlap(FlapChannel::Data, serverSequence_++, snac.Data()));
    }
    // Carries the command's own flags, for example kSnacFlagPrefixBlock when the body starts with
    // a length-prefixed block the session must skip.
    void Serve(const FlaggedCommand& command) { Serve(command.command, command.flags); }
    // Used for payloads that are not SNACs built by Serve: the sign-on hello, sign-off frames, and
    // data frames whose SNAC header (request id included) the test writes itself.
    void ServeFrame(FlapChannel channel, const std::vector<std::uint8_t>& payload) {
        Feed(EncodeFlap(channel, serverSequence_++, payload));
    }
    // Raw bytes go straight to the session at the current time; they need not form a whole frame,
    // which the sign-off and garbage cases use.
    void Feed(const std::vector<std::uint8_t>& bytes) { session_.OnBytes(bytes, now_); }

    // The SNACs the client wrote since the last call, as (family << 16 | subtype).
    std::vector<std::uint32_t> Written() {
        // seen_ persists across calls, so each frame is returned once. Calling Written() with its
        // result ignored discards everything the client has sent so far.
        std::vector<std::uint32_t> keys;
        for (; seen_ < host_.frames.size(); ++seen_) {
            const FlapFrame& frame = host_.frames[seen_];
            // Channel 2 carries SNACs. A data frame that does not parse still gets an entry (0),
            // so a malformed write shows up as a wrong key rather than vanishing.
            if (frame.channel == 2) {
                const auto snac = ParseSnac(frame.payload);
                keys.push_back(snac ? Key(snac->family, snac->subtype) : 0);
            } else {
                // Non-SNAC frames become 0xFF000000 with the channel in the low byte. The hello on
                // channel 1 reads as 0xFF000001 and the sign-off on channel 4 as 0xFF000004.
                keys.push_back(0xFF000000u | frame.channel);
            }
        }
        return keys;
    }

    // Searches newest first across all frames, including ones Written() already returned. It finds
    // the most recent command of that kind even when later commands of other kinds followed it.
    std::optional<Snac> LastSnac(std::uint16_t family, std::uint16_t subtype) {
        for (auto frame = host_.frames.rbegin(); frame != host_.frames.rend(); ++frame) {
            if (frame->channel != 2) {
                continue;
            }
            // The payload is copied into a member before parsing, so the bytes the returned Snac
            // was parsed from stay alive after the loop. The next call overwrites them, so a
            // result should be used before LastSnac is called again.
            lastPayload_ = frame->payload;
            const auto snac = ParseSnac(lastPayload_);
            if (snac && snac->family == family && snac->subtype == subtype) {
                return snac;
            }
        }
        return std::nullopt;
    }

    // Returns copies of the reported events of one variant alternative in report order; other
    // alternatives are skipped.
    template <typename Event>
    std::vector<Event> EventsOf() const {
        std::vector<Event> found;
        for (const auto& event : host_.events) {
            if (const auto* e = std::get_if<Event>(&event)) {
                found.push_back(*e);
            }
        }
        return found;
    }

    // Runs the sign-on up to the main service's first answer.
    void Authorize(const std::string& password = kTestPassword) {
        // Asks for Away so the sign-on test can check that the status sent before client ready is
        // the one given here, not a default.
        session_.Connect(kTestUin, DigestOfPassword(password), ContactStatus::Away, now_);
        ASSERT_EQ(host_.opened, (std::vector<std::string>{"login.example.net:5190"}));
        // The login connection is reported open. The server's hello on the sign-on channel (a
        // 32-bit 1) must draw the client's own hello and then a key request, 17/06.
        session_.OnConnected(now_);
        ServeFrame(FlapChannel::SignOn, {0, 0, 0, 1});
        ASSERT_EQ(Written(), (std::vector<std::uint32_t>{0xFF000001u, Key(0x17, 0x06)}));
        // The key reply must draw exactly one login request, 17/02. The server's answer to it is
        // left to each test, so Authorize can be followed by a ticket, an error, or silence.
        Serve(testing::KeyReply("4242"));
        ASSERT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x17, 0x02)}));
    }

    // From the redirect up to the rate limits of a main service that offers `families`.
    void OpenService(const Command& families) {
        // Runs the whole authorisation first. The ticket then redirects the session to a second
        // host and hands it a two-byte cookie.
        Authorize();
        Serve(testing::LoginTicket(kTestUin, "bos.example.net:5191", {'C', 'K'}));
        // The redirect must open the host named in the ticket; OnConnected then stands for that
        // connection being established.
        ASSERT_EQ(host_.opened.back(), "bos.example.net:5191");
        session_.OnConnected(now_);
        ServeFrame(FlapChannel::SignOn, {0, 0, 0, 1});
        ASSERT_EQ(Written(), (std::vector<std::uint32_t>{0xFF000001u}));
        // Written() just confirmed the hello was the only new frame, so the last frame is that
        // hello; its cookie must be the one from the ticket.
        const auto hello = host_.frames.back().payload;
        EXPECT_EQ(testing::ReadHelloCookie(hello), (std::vector<std::uint8_t>{'C', 'K'}));
        // The family list draws a version request (01/17), and the versions reply draws a rate
        // info request (01/06). The rate info reply from rate_ is served last, and the client's
        // answer to it is left for the caller to read.
        Serve(families);
        ASSERT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x01, 0x17)}));
        Serve(testing::VersionsReply({}));
        ASSERT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x01, 0x06)}));
        Serve(testing::RateInfoReply(rate_));
    }

    void SignOn(const testing::TestAccount& account) {
        // After rate info the client acknowledges it (01/08), asks for its own info (01/0E), and
        // requests the rights of each offered family. It ends with the stored-list check 13/05,
        // which is what the roster parts answer.
        OpenService(testing::ServerFamilies());
        // Rate ack, the rights requests, then the contact list check.
        EXPECT_EQ(Written(),
                  (std::vector<std::uint32_t>{Key(0x01, 0x08), Key(0x01, 0x0E), Key(0x13, 0x02),
                                              Key(0x02, 0x02), Key(0x03, 0x02), Key(0x04, 0x04),
                                              Key(0x09, 0x02), Key(0x13, 0x05)}));
        // The list arrives in two parts. LoggedIn is checked before each part, so the event is
        // proven to come only with the last one.
        for (const auto& part : testing::RosterParts(account, 2)) {
            EXPECT_TRUE(EventsOf<network_event::LoggedIn>().empty());
            Serve(part);
        }
        // Once the list is complete, the client activates it (13/07) and sets capabilities,
        // message parameters and status. It then sends client ready and, last, the request for
        // messages kept on the server (15/02).
        ASSERT_EQ(EventsOf<network_event::LoggedIn>().size(), 1u);
        // Activation, capabilities, message parameters, status, client ready, then the
        // messages kept on the server.
        EXPECT_EQ(Written(),
                  (std::vector<std::uint32_t>{Key(0x13, 0x07), Key(0x02, 0x04), Key(0x04, 0x02),
                                              Key(0x01, 0x1E), Key(0x01, 0x02), Key(0x15, 0x02)}));
        EXPECT_TRUE(session_.Online());
    }

    // Two groups and three contacts. 420117 has an empty nickname, so its shown name falls back to
    // the UIN, as the sign-on test checks.
    testing::TestAccount account_{
        kTestUin,
        kTestPassword,
        {"Friends", "Work"},
        {{"281045", "Anna", "Friends"}, {"281046", "Ben", "Friends"}, {"420117", "", "Work"}}};
    // The default rate class; the rate-limit test assigns its own before signing on, because
    // SignOn reads it through OpenService.
    testing::TestRateClass rate_;
    FakeHost host_;
    // Declared after host_ because it keeps a reference to it and members are built in declaration
    // order. Tests that replace the host assign a new FakeHost into host_, which leaves that
    // reference pointing at the same object.
    OscarSession session_{host_, "login.example.net", 5190};
    // Starts at 1000 ms; tests advance it, or pass now_ plus an offset to OnTimer without moving
    // it.
    std::uint64_t now_ = 1000;
    std::uint16_t serverSequence_ = 100;
    // Index of the first frame Written() has not returned. It must go back to 0 whenever host_ is
    // replaced, because the new host's frame list starts empty.
    std::size_t seen_ = 0;
    std::vector<std::uint8_t> lastPayload_;
};

// The full sign-on with the stored list; contact order and names come from the roster the LoggedIn
// event carries.
TEST_F(SessionTest, SignOnFollowsTheIcqClientsSequenceAndReportsTheServerList) {
    SignOn(account_);
    const auto logins = EventsOf<network_event::LoggedIn>();
    ASSERT_EQ(logins.size(), 1u);
    const Roster& roster = logins.front().roster;
    EXPECT_EQ(roster.groups, (std::vector<std::u16string>{u"Friends", u"Work"}));
    ASSERT_EQ(roster.contacts.size(), 3u);
    EXPECT_EQ(roster.contacts[0].name, u"Anna");
    EXPECT_EQ(roster.contacts[2].name, u"420117");
    // The status set before client ready is the one asked for.
    const auto status = LastSnac(0x01, 0x1E);
    ASSERT_TRUE(status);
    // Away was asked for in Authorize, and 0x0001 is Away's word in the status table tested
    // further down.
    EXPECT_EQ(testing::ReadStatus(status->data), 0x00000001u);
    // The authorization connection was closed before the service one was opened.
    EXPECT_GE(host_.closes, 1);
}

// Servers of the time differed: one without the stored list or the ICQ extensions gets no
// commands of theirs, and one that refuses the list does not hold the sign-on up.
TEST_F(SessionTest, AServerWithoutOrRefusingTheStoredListSignsOnWithAnEmptyOne) {
    // Families 0x13 and 0x15 are left out. The client must then skip the list check, the
    // activation and the kept-message request, and sign on right after the rights requests with an
    // empty list.
    OpenService(testing::ServerFamilies({0x01, 0x02, 0x03, 0x04, 0x09}));
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{
                             Key(0x01, 0x08), Key(0x01, 0x0E), Key(0x02, 0x02), Key(0x03, 0x02),
                             Key(0x04, 0x04), Key(0x09, 0x02), Key(0x02, 0x04), Key(0x04, 0x02),
                             Key(0x01, 0x1E), Key(0x01, 0x02)}));
    ASSERT_EQ(EventsOf<network_event::LoggedIn>().size(), 1u);
    EXPECT_TRUE(EventsOf<network_event::LoggedIn>()[0].roster.contacts.empty());
    EXPECT_TRUE(session_.Online());

    // The same session is signed off and run again with a fresh host. seen_ is reset so Written()
    // reads the new host's frames from the start.
    session_.Disconnect(now_);
    host_ = FakeHost();
    seen_ = 0;
    OpenService(testing::ServerFamilies());
    EXPECT_EQ(Written().back(), Key(0x13, 0x05));
    // The server answers the list check with an error (subtype 01, code 0x000A) instead of the
    // list; sign-on must continue without it.
    Serve(Command{0x13, 0x01, {0x00, 0x0A}});
    // No activation of a list the client does not have; the rest as always.
    EXPECT_EQ(Written(),
              (std::vector<std::uint32_t>{Key(0x02, 0x04), Key(0x04, 0x02), Key(0x01, 0x1E),
                                          Key(0x01, 0x02), Key(0x15, 0x02)}));
    ASSERT_EQ(EventsOf<network_event::LoggedIn>().size(), 1u);
    EXPECT_TRUE(session_.Online());
    // The step timer for the list check must be gone. A later deadline, such as the keep-alive, is
    // allowed, so only deadlines within one step are ruled out.
    EXPECT_FALSE(session_.NextDeadline() && *session_.NextDeadline() <= now_ + kStepTimeoutMs);
}

TEST_F(SessionTest, WrongPasswordAndRateLimitedLoginAreLoginFailures) {
    // Each code is tried on a fresh host with a full Authorize, reusing the session left offline
    // by the previous round.
    for (const std::uint16_t code : {0x0005, 0x0018}) {
        host_ = FakeHost();
        seen_ = 0;
        Authorize();
        Serve(testing::LoginError(kTestUin, code));
        // Exactly one event, LoginFailed; the login error must not also produce ConnectionLost.
        ASSERT_EQ(host_.events.size(), 1u) << code;
        EXPECT_TRUE(std::holds_alternative<network_event::LoginFailed>(host_.events[0])) << code;
        EXPECT_FALSE(session_.Online());
    }
}

TEST_F(SessionTest, ASignOffFrameReadWithTheTicketIsLeftWithItsConnection) {
    Authorize();
    // The ticket SNAC (17/03) and the login server's sign-off frame arrive in one read. The
    // sign-off belongs to the connection the ticket ends, so the session must follow the redirect
    // and report nothing.
    auto bytes = EncodeFlap(
        FlapChannel::Data, 7,
        ByteWriter()
            .U16(0x17)
            .U16(0x03)
            .U16(0)
            .U32(0)
            .Append(testing::LoginTicket(kTestUin, "bos.example.net:5191", {'C', 'K'}).data)
            .Take());
    const auto signOff = EncodeFlap(FlapChannel::SignOff, 8, {});
    bytes.insert(bytes.end(), signOff.begin(), signOff.end());
    Feed(bytes);
    EXPECT_TRUE(host_.events.empty());
    EXPECT_EQ(host_.opened.back(), "bos.example.net:5191");
    session_.OnConnected(now_);
    ServeFrame(FlapChannel::SignOn, {0, 0, 0, 1});
    // The new connection still works normally: its hello draws the client's hello.
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{0xFF000001u}));
}

TEST_F(SessionTest, AnAuthorizationServerThatGoesQuietTimesOut) {
    // Connect alone arms the step timer for the login server's answer, at most 30 s away.
    session_.Connect(kTestUin, DigestOfPassword("x"), ContactStatus::Online, now_);
    ASSERT_TRUE(session_.NextDeadline());
    EXPECT_LE(*session_.NextDeadline() - now_, 30000u);
    // One millisecond early nothing happens. At the deadline itself the session gives up with
    // ConnectionLost and leaves no deadline behind.
    session_.OnTimer(*session_.NextDeadline() - 1);
    EXPECT_TRUE(host_.events.empty());
    session_.OnTimer(*session_.NextDeadline());
    ASSERT_EQ(host_.events.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<network_event::ConnectionLost>(host_.events[0]));
    EXPECT_FALSE(session_.NextDeadline());
}

TEST_F(SessionTest, EveryStepOfTheSignOnHasItsOwnTimeLimit) {
    Authorize();
    // Most of a step passes before the ticket arrives. If the deadline were not restarted by the
    // ticket or by OnConnected, the OnTimer call below would already be past it.
    now_ += 15000;
    Serve(testing::LoginTicket(kTestUin, "bos.example.net:5191", {'C'}));
    session_.OnConnected(now_);
    // The next answer has a full step of its own, not what was left of the last one.
    session_.OnTimer(now_ + 15000);
    EXPECT_TRUE(host_.events.empty());
    session_.OnTimer(now_ + kStepTimeoutMs);
    ASSERT_EQ(host_.events.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<network_event::ConnectionLost>(host_.events[0]));
}

TEST_F(SessionTest, PresenceMessagesAndAcknowledgementsOnceSignedOn) {
    SignOn(account_);
    host_.events.clear();
    // The session maps status words to ContactStatus. 0x0013 is DoNotDisturb, and the upper bits
    // of 0x10000020 do not change the reading, since 0x0020 alone is FreeForChat as in the status
    // table below.
    Serve(testing::UserOnline("281045", 0x00000013));
    Serve(testing::UserOnline("281046", 0x10000020));
    Serve(testing::UserOffline("281045"));
    const auto changes = EventsOf<network_event::ContactStatusChanged>();
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].uin, u"281045");
    EXPECT_EQ(changes[0].status, ContactStatus::DoNotDisturb);
    EXPECT_EQ(changes[1].status, ContactStatus::FreeForChat);
    EXPECT_EQ(changes[2].status, ContactStatus::Offline);

    const std::string hi = "Hi there";
    // A plain message in charset 0 arrives as one MessageReceived with the sender's UIN and the
    // text widened to UTF-16.
    Serve(testing::IncomingMessage("281046", 0, AsBytes(hi)));
    const auto received = EventsOf<network_event::MessageReceived>();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].uin, u"281046");
    EXPECT_EQ(received[0].text, u"Hi there");

    // Clears the unread frames so LastSnac below can only be the message just sent.
    Written();
    session_.SendMessage(77, "281046", u"Grüße", now_);
    const auto sent = LastSnac(0x04, 0x06);
    ASSERT_TRUE(sent);
    const auto parsed = testing::ReadSentMessage(sent->data);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->first.to, "281046");
    // Text with non-ASCII letters goes out with charset field 2, and the decoded text must equal
    // what was passed in.
    EXPECT_EQ(parsed->first.charset, 0x0002);
    EXPECT_EQ(parsed->first.text, u"Grüße");
    EXPECT_TRUE(parsed->first.askedForAck);
    EXPECT_TRUE(parsed->first.storeIfOffline);
    // Sending alone does not make a message accepted. The server's acknowledgement carries back
    // the cookie the client put in the send, and only that maps to the caller's id 77.
    EXPECT_TRUE(EventsOf<network_event::MessageAccepted>().empty());
    Serve(testing::MessageAck(parsed->second, "281046"));
    const auto accepted = EventsOf<network_event::MessageAccepted>();
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].id, 77u);
}

TEST_F(SessionTest, TheOwnStatusGoesAsItsIcqStatusWord) {
    SignOn(account_);
    // Each own status and the word that must appear in the 01/1E command. StatusOfWord reads the
    // same word back to the same status, so both directions agree.
    const std::pair<ContactStatus, std::uint32_t> statuses[] = {
        {ContactStatus::Online, 0x0000},       {ContactStatus::Away, 0x0001},
        {ContactStatus::NotAvailable, 0x0005}, {ContactStatus::Occupied, 0x0011},
        {ContactStatus::DoNotDisturb, 0x0013}, {ContactStatus::FreeForChat, 0x0020},
        {ContactStatus::Invisible, 0x0100},
    };
    for (const auto& [status, word] : statuses) {
        session_.SetStatus(status, now_);
        const auto sent = LastSnac(0x01, 0x1E);
        ASSERT_TRUE(sent);
        EXPECT_EQ(testing::ReadStatus(sent->data), word) << static_cast<int>(status);
        // And a contact with that word is seen with that status.
        EXPECT_EQ(StatusOfWord(word), status);
    }
}

TEST_F(SessionTest, TheAwayTextIsLeftAtEverySignOnBeforeClientReadyAndEachChangeAtOnce) {
    // Before sign-on the text is only kept; no frame may be written while there is no connection.
    session_.SetAwayText(u"Back at five", now_);
    EXPECT_TRUE(host_.frames.empty()) << "kept until signed on";
    OpenService(testing::ServerFamilies());
    Written();
    for (const auto& part : testing::RosterParts(account_, 2)) {
        Serve(part);
    }
    // Family 0x02 subtype 0x04 appears twice. The first is the capabilities set every sign-on
    // sends. The second carries the away text, after the status and before client ready.
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{
                             Key(0x13, 0x07), Key(0x02, 0x04), Key(0x04, 0x02), Key(0x01, 0x1E),
                             Key(0x02, 0x04), Key(0x01, 0x02), Key(0x15, 0x02)}));
    // The newest 02/04 is the away-text one, and its body must be exactly what SetAwayTextCommand
    // builds for the same text.
    auto left = LastSnac(0x02, 0x04);
    ASSERT_TRUE(left);
    EXPECT_EQ(std::vector<std::uint8_t>(left->data.begin(), left->data.end()),
              SetAwayTextCommand(u"Back at five").data);

    // Setting the text already on the server sends nothing; clearing it sends one 02/04 at once.
    session_.SetAwayText(u"Back at five", now_);
    EXPECT_TRUE(Written().empty()) << "left already";
    session_.SetAwayText(u"", now_);
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x02, 0x04)}));
    left = LastSnac(0x02, 0x04);
    ASSERT_TRUE(left);
    EXPECT_EQ(std::vector<std::uint8_t>(left->data.begin(), left->data.end()),
              SetAwayTextCommand(u"").data);
}

TEST_F(SessionTest, ALongMessageIsAcceptedOnlyWhenEveryPartIs) {
    SignOn(account_);
    host_.events.clear();
    Written();
    // kMaxMessageUnits * 2 + 10 UTF-16 units make three sends: two full parts and one of 10 units.
    // Rejoined in frame order, they give back the full length.
    session_.SendMessage(5, "281045", std::u16string(kMaxMessageUnits * 2 + 10, u'x'), now_);
    std::vector<std::vector<std::uint8_t>> cookies;
    std::u16string whole;
    for (const auto key : Written()) {
        EXPECT_EQ(key, Key(0x04, 0x06));
    }
    for (const auto& frame : host_.frames) {
        const auto snac = ParseSnac(frame.payload);
        if (snac && snac->family == 4 && snac->subtype == 6) {
            const auto parsed = testing::ReadSentMessage(snac->data);
            ASSERT_TRUE(parsed);
            whole += parsed->first.text;
            cookies.push_back(parsed->second);
        }
    }
    ASSERT_EQ(cookies.size(), 3u);
    EXPECT_EQ(whole.size(), kMaxMessageUnits * 2 + 10);
    // Acknowledgements come out of order. The message is accepted only once all three cookies are
    // acknowledged, and accepted exactly once.
    Serve(testing::MessageAck(cookies[0], "281045"));
    Serve(testing::MessageAck(cookies[2], "281045"));
    EXPECT_TRUE(EventsOf<network_event::MessageAccepted>().empty());
    Serve(testing::MessageAck(cookies[1], "281045"));
    EXPECT_EQ(EventsOf<network_event::MessageAccepted>().size(), 1u);
}

// A server that cannot deliver a message (its recipient is offline and it keeps nothing)
// answers the request that carried it with an error: the message is refused, once, and a
// late acknowledgement of another of its parts does not make it accepted.
TEST_F(SessionTest, AnErrorAnsweringAMessagesRequestRefusesTheMessage) {
    SignOn(account_);
    host_.events.clear();
    // Message 8 needs two parts because it is 10 units over the limit; message 9 fits in one. That
    // makes three sends: two for 8, then one for 9.
    session_.SendMessage(8, "281046", std::u16string(kMaxMessageUnits + 10, u'y'), now_);
    session_.SendMessage(9, "281045", u"still fine", now_);
    std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> sends;
    for (const auto& frame : host_.frames) {
        const auto snac = ParseSnac(frame.payload);
        if (snac && snac->family == 4 && snac->subtype == 6) {
            // Each send's SNAC request id is kept next to its cookie, so errors can be aimed at a
            // request and acknowledgements at a part.
            sends.emplace_back(snac->requestId, testing::ReadSentMessage(snac->data)->second);
        }
    }
    ASSERT_EQ(sends.size(), 3u);
    // Error replies must echo a request id that Serve cannot set, so the SNAC is built by hand:
    // family 04, subtype 01, no flags, the id, then error code 0x0004.
    const auto error = [&](std::uint32_t requestId) {
        ByteWriter snac;
        snac.U16(0x04).U16(0x01).U16(0).U32(requestId).U16(0x0004);
        ServeFrame(FlapChannel::Data, snac.Take());
    };
    // Both parts of message 8 draw an error, yet only one refusal may be reported. The ack of its
    // first part that follows must not turn it into accepted.
    error(sends[1].first);
    error(sends[0].first);
    error(0x7FFF0000);  // answers nothing this client asked
    Serve(testing::MessageAck(sends[0].second, "281046"));
    // Message 9 is unaffected by 8's refusal and is accepted on its own ack.
    Serve(testing::MessageAck(sends[2].second, "281045"));
    const auto refused = EventsOf<network_event::MessageRefused>();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].id, 8u);
    EXPECT_EQ(refused[0].reason, RefusalReason::RecipientOffline) << "error code 4";
    const auto accepted = EventsOf<network_event::MessageAccepted>();
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].id, 9u);
    EXPECT_TRUE(session_.Online());
}

// Items of the stored list as a change command carries them.
std::vector<std::uint8_t> StoredItems(
    std::initializer_list<
        std::tuple<std::string, std::uint16_t, std::uint16_t, std::uint16_t, std::string>>
        items) {
    // A nickname becomes TLV 0x0131, and an empty one gives no TLVs at all, like a stored item
    // without a nickname.
    ByteWriter data;
    for (const auto& [name, groupId, itemId, type, nickname] : items) {
        const auto tlvs = nickname.empty() ? std::vector<std::uint8_t>{}
                                           : ByteWriter().Tlv(0x0131, nickname).Take();
        testing::AppendStoredItem(data, {name, groupId, itemId, type, tlvs});
    }
    return data.Take();
}

// Another client of the account edits the stored list while this one is signed on (the
// list has Friends = group 1 with Anna as item 1 and Ben as item 2).
TEST_F(SessionTest, ChangesToTheStoredListWhileSignedOnBecomeContactEvents) {
    SignOn(account_);
    host_.events.clear();
    // Adds group 3 (Family), Eve in it, and Anna as a second item in Family. An entry named
    // "no-uin" is not a UIN and produces no event. Anna is already shown in Friends, so her new
    // item produces no event yet.
    Serve(Command{0x13, 0x08,
                  StoredItems({{"Family", 3, 0, 1, ""},
                               {"555666", 3, 7, 0, "Eve"},
                               {"281045", 3, 8, 0, ""},
                               {"no-uin", 3, 9, 0, "x"}})});
    // An update of Ben's item that only changes the nickname is a rename.
    Serve(Command{0x13, 0x09, StoredItems({{"281046", 1, 2, 0, "Benjamin"}})});
    // Anna leaves Friends but stays in Family; Ben leaves the list.
    Serve(Command{0x13, 0x0A, StoredItems({{"281045", 1, 1, 0, ""}, {"281046", 1, 2, 0, ""}})});
    // Cut short: nothing of it applies.
    auto cut = StoredItems({{"777888", 3, 10, 0, "Cut"}});
    // Dropping the last byte truncates the item. The whole command is rejected, so no GroupAdded
    // or ContactAdded appears for it.
    cut.pop_back();
    Serve(Command{0x13, 0x08, cut});

    // Exactly five events, in command order: group added, Eve added, Ben renamed, Anna moved, Ben
    // deleted.
    ASSERT_EQ(host_.events.size(), 5u);
    EXPECT_EQ(std::get<network_event::GroupAdded>(host_.events[0]).name, u"Family");
    const auto& added = std::get<network_event::ContactAdded>(host_.events[1]).contact;
    EXPECT_EQ(added.uin, u"555666");
    EXPECT_EQ(added.name, u"Eve");
    EXPECT_EQ(added.group, u"Family");
    const auto& renamed = std::get<network_event::ContactRenamed>(host_.events[2]);
    EXPECT_EQ(renamed.uin, u"281046");
    EXPECT_EQ(renamed.name, u"Benjamin");
    // Anna is shown in the group that lists her now.
    const auto& moved = std::get<network_event::ContactMoved>(host_.events[3]);
    EXPECT_EQ(moved.uin, u"281045");
    EXPECT_EQ(moved.group, u"Family");
    EXPECT_EQ(std::get<network_event::ContactDeleted>(host_.events[4]).uin, u"281046");
    EXPECT_TRUE(session_.Online());
}

TEST_F(SessionTest, MessagesWaitForTheRateLimitsAndGoOutInOrder) {
    // A rate class tight enough that six messages sent together cannot all go out at once; SignOn
    // passes it to the session through the rate info reply.
    rate_ = {10, 2500, 2000, 1500, 800, 2500};
    SignOn(account_);
    Written();
    for (int i = 0; i < 6; ++i) {
        session_.SendMessage(static_cast<std::uint64_t>(i), "281045",
                             u"m" + std::u16string(1, u'0' + i), now_);
    }
    // Some go at once and the rest are held; at least one must be held.
    const auto atOnce = Written().size();
    EXPECT_LT(atOnce, 6u);
    // Time moves on to each deadline the session asks for; the rest go out one by one.
    int rounds = 0;
    std::size_t sent = atOnce;
    // Each round jumps the clock to the deadline the session asks for and counts what it then
    // writes. The 50-round cap turns a session that never finishes into a failure instead of a
    // hang.
    while (sent < 6 && rounds++ < 50) {
        ASSERT_TRUE(session_.NextDeadline());
        now_ = *session_.NextDeadline();
        session_.OnTimer(now_);
        sent += Written().size();
    }
    EXPECT_EQ(sent, 6u);
    std::u16string order;
    for (const auto& frame : host_.frames) {
        const auto snac = ParseSnac(frame.payload);
        if (snac && snac->family == 4 && snac->subtype == 6) {
            // Texts are "m0" to "m5"; the digits in send order must read 012345, so held messages
            // keep the order they were given in.
            order += testing::ReadSentMessage(snac->data)->first.text.substr(1);
        }
    }
    EXPECT_EQ(order, u"012345");
}

TEST_F(SessionTest, OfflineMessagesAreDeliveredWithTheirTimeAndThenDeleted) {
    SignOn(account_);
    host_.events.clear();
    Written();
    Serve(testing::OfflineMessage(kTestUin, 1, {"281045", "while you were away"}));
    // A message of type 0x04 whose text holds a 0xFE byte. The session must turn that byte into a
    // line break, as the expected text shows.
    Serve(testing::OfflineMessage(kTestUin, 1, {"281045", "Map\xFEhttp://example.net/", 0x04}));
    Serve(testing::OfflineDone(kTestUin, 1));
    const auto received = EventsOf<network_event::MessageReceived>();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].uin, u"281045");
    EXPECT_EQ(received[0].text, u"while you were away");
    // Sent 2026-01-01 08:30 UTC, as the server says.
    EXPECT_EQ(received[0].sentUnixTime, 1767256200u);
    EXPECT_EQ(received[1].text, u"Map\nhttp://example.net/");
    // Once the server says it has no more kept messages, the client writes one 15/02 request of
    // type 0x003E so the server deletes what was delivered.
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x15, 0x02)}));
    const auto deletion = LastSnac(0x15, 0x02);
    ASSERT_TRUE(deletion);
    EXPECT_EQ(testing::ReadIcqRequest(deletion->data)->type, 0x003E);
}

TEST_F(SessionTest, MessagesKeptOfflineThatTheServerSendsAgainAreReportedOnce) {
    // Each delivery runs a full sign-on on a fresh host, serves the kept messages and the end
    // marker, then drops the connection. The same session object carries over from one delivery to
    // the next.
    const auto deliver = [this](const std::vector<testing::KeptMessage>& kept) {
        host_ = FakeHost();
        seen_ = 0;
        SignOn(account_);
        for (const auto& message : kept) {
            Serve(testing::OfflineMessage(kTestUin, 1, message));
        }
        Serve(testing::OfflineDone(kTestUin, 1));
        session_.OnConnectionLost(now_);
    };
    // The same text twice in a minute is two messages; the next login repeats them (the
    // deletion did not reach the server) and adds one.
    deliver({{"281045", "?"}, {"281045", "?"}});
    // host_ is replaced by the second delivery, so EventsOf sees only its events. The two repeated
    // messages must be dropped and only the new one reported.
    deliver({{"281045", "?"}, {"281045", "?"}, {"281045", "still there?"}});
    const auto received = EventsOf<network_event::MessageReceived>();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].text, u"still there?");
}

TEST_F(SessionTest, AQuietServerIsAskedForAWordAndGivenUpWhenItGivesNone) {
    SignOn(account_);
    Written();
    // A signed-on session with no traffic writes nothing before kKeepAliveMs, and its next
    // deadline is exactly that interval from now_.
    session_.OnTimer(now_ + kKeepAliveMs - 1);
    EXPECT_TRUE(Written().empty());
    ASSERT_TRUE(session_.NextDeadline());
    EXPECT_EQ(*session_.NextDeadline(), now_ + kKeepAliveMs);
    now_ += kKeepAliveMs;
    // At the deadline it sends a self-info request (01/0E) to draw an answer.
    session_.OnTimer(now_);
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x01, 0x0E)}));
    // Any answer will do; the next quiet minute asks again.
    Serve(Command{0x01, 0x0F, {}});
    now_ += kKeepAliveMs;
    session_.OnTimer(now_);
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x01, 0x0E)}));
    // With this request unanswered, the session holds for one step and then ends with
    // ConnectionLost, cause LinkLost.
    session_.OnTimer(now_ + kStepTimeoutMs - 1);
    EXPECT_TRUE(session_.Online());
    session_.OnTimer(now_ + kStepTimeoutMs);
    ASSERT_EQ(EventsOf<network_event::ConnectionLost>().size(), 1u);
    EXPECT_EQ(EventsOf<network_event::ConnectionLost>()[0].cause,
              network_event::SessionEnd::LinkLost);
}

TEST_F(SessionTest, ASignOffTellsALoginElsewhereFromAServerGoingDown) {
    using network_event::SessionEnd;
    // stillTakesConnections is nullopt when the sign-off frame carries its reason. Otherwise it
    // says whether the session's later connection attempt to the login host succeeds.
    struct Case {
        const char* what;
        std::function<void(SessionTest&)> signOff;
        // After the pause, whether the server still takes a connection; nullopt: the
        // sign-off said why, and nothing is asked.
        std::optional<bool> stillTakesConnections;
        SessionEnd cause;
    };
    // A sign-off frame with an empty payload.
    const auto unsaid = [](SessionTest& t) { t.ServeFrame(FlapChannel::SignOff, {}); };
    // The server closed the connection while it wrote its sign-off frame.
    const auto cutShort = [](SessionTest& t) {
        // The first four bytes of a sign-off frame's header, never completed, followed by the
        // connection dropping.
        t.Feed({0x2A, 0x04, 0x00, 0x73});
        t.session_.OnConnectionLost(t.now_);
    };
    const Case cases[] = {
        {"reason: signed on elsewhere",
         [](SessionTest& t) {
             // TLV 9 with value 1 in the sign-off gives the reason directly; no probe connection
             // is made.
             t.ServeFrame(FlapChannel::SignOff, ByteWriter().TlvU16(9, 1).Take());
         },
         std::nullopt, SessionEnd::SignedOnElsewhere},
        {"no reason, server up", unsaid, true, SessionEnd::SignedOnElsewhere},
        {"no reason, server down", unsaid, false, SessionEnd::ServerClosing},
        {"cut short, server up", cutShort, true, SessionEnd::SignedOnElsewhere},
        {"cut short, server down", cutShort, false, SessionEnd::ServerClosing},
    };
    for (const auto& [what, signOff, stillTakesConnections, cause] : cases) {
        // A fresh host for each case on the same session. opened is then login, service, and
        // (after a probe) login again.
        host_ = FakeHost();
        seen_ = 0;
        SignOn(account_);
        host_.events.clear();
        signOff(*this);
        // An engaged optional is true whatever its value, so this branch runs for both true and
        // false. Only *stillTakesConnections chooses between them below.
        if (stillTakesConnections) {
            // Without a reason, nothing is reported yet. The session is offline and waits
            // kSignOffProbeDelayMs before trying the login host again.
            EXPECT_TRUE(host_.events.empty()) << what;
            EXPECT_FALSE(session_.Online()) << what;
            session_.OnTimer(now_ + kSignOffProbeDelayMs - 1);
            EXPECT_EQ(host_.opened.size(), 2u) << what;
            session_.OnTimer(now_ + kSignOffProbeDelayMs);
            ASSERT_EQ(host_.opened.size(), 3u) << what;
            EXPECT_EQ(host_.opened.back(), "login.example.net:5190") << what;
            // A probe that connects means the server is up and the account signed on elsewhere; a
            // failed probe means the server is going down.
            if (*stillTakesConnections) {
                session_.OnConnected(now_ + kSignOffProbeDelayMs);
            } else {
                session_.OnConnectionLost(now_ + kSignOffProbeDelayMs);
            }
        }
        const auto lost = EventsOf<network_event::ConnectionLost>();
        ASSERT_EQ(lost.size(), 1u) << what;
        EXPECT_EQ(lost[0].cause, cause) << what;
        // In every case exactly one event, ConnectionLost with the expected cause, and no timer
        // left.
        EXPECT_EQ(host_.events.size(), 1u) << what;
        EXPECT_FALSE(session_.NextDeadline()) << what;
    }
}

TEST_F(SessionTest, GarbageOrALostConnectionEndTheSession) {
    struct Case {
        const char* what;
        std::function<void(SessionTest&)> happen;
    };
    const Case cases[] = {
        {"garbage",
         [](SessionTest& t) {
             // Bytes that do not start a FLAP frame end the session.
             t.Feed({'H', 'T', 'T', 'P', '/', '1', '.', '0', ' '});
         }},
        {"connection lost", [](SessionTest& t) { t.session_.OnConnectionLost(t.now_); }},
        {"malformed SNAC",
         [](SessionTest& t) {
             // A data frame of two bytes is too short for a SNAC header.
             t.ServeFrame(FlapChannel::Data, {0, 4});
         }},
    };
    for (const auto& [what, happen] : cases) {
        host_ = FakeHost();
        seen_ = 0;
        SignOn(account_);
        host_.events.clear();
        happen(*this);
        // Each case ends the session with exactly one ConnectionLost.
        ASSERT_EQ(host_.events.size(), 1u) << what;
        EXPECT_TRUE(std::holds_alternative<network_event::ConnectionLost>(host_.events[0])) << what;
        EXPECT_FALSE(session_.Online()) << what;
    }
}

TEST_F(SessionTest, OddCommandsWhileSignedOnAreSkipped) {
    SignOn(account_);
    host_.events.clear();
    // Commands that are truncated, that announce more data than they carry, or whose family the
    // session does not handle. None may produce an event or end the session.
    Serve(Command{0x04, 0x07, {1, 2, 3}});
    Serve(Command{0x03, 0x0B, {200, 'x'}});
    Serve(Command{0x15, 0x03, {0, 1, 0, 50}});
    Serve(Command{0x01, 0x0A, {0}});
    Serve(Command{0x99, 0x01, {}});
    EXPECT_TRUE(host_.events.empty());
    EXPECT_TRUE(session_.Online());
}

TEST_F(SessionTest, LogoffSendsASignOffFrameAndReportsIt) {
    SignOn(account_);
    host_.events.clear();
    Written();
    // Disconnect writes a single sign-off frame on channel 4 and reports LoggedOff. No deadline is
    // left armed.
    session_.Disconnect(now_);
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{0xFF000004u}));
    ASSERT_EQ(host_.events.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<network_event::LoggedOff>(host_.events[0]));
    EXPECT_FALSE(session_.NextDeadline());
}

// What the server answers for each item of an edit of the stored list.
Command StoreStatus(std::uint16_t status) {
    // The server's answer to one edit of the stored list, a single status word. The tests answer
    // pending edits in the order the client sent them: 0 for success, and another value for a
    // refusal.
    return {0x13, 0x0E, ByteWriter().U16(status).Take()};
}

// The item of the client's last insert (13,08).
StoredItem LastInsertedItem(SessionTest& test) {
    // The first item of the newest 13/08. If there is none, the failure is recorded and an empty
    // item is returned, so the test continues to its own assertions.
    const auto insert = test.LastSnac(0x13, 0x08);
    EXPECT_TRUE(insert);
    ByteReader reader(insert ? insert->data : Bytes{});
    return ReadStoredItem(reader).value_or(StoredItem{});
}

// The list has Friends (group 1) with Anna (item 1) and Ben (item 2).
TEST_F(SessionTest, AContactThatWantsAuthorisationIsStoredAsWaitingAndAsked) {
    SignOn(account_);
    host_.events.clear();
    Written();
    // Eve goes into Friends with a request text. The session first stores her as a plain contact,
    // not yet waiting.
    session_.AddContact({u"555666", u"Eve", u"Friends", u"Hi, it's Eve"}, now_);
    // The contact, then the group with the contact in its order.
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x13, 0x08), Key(0x13, 0x09)}));
    const StoredItem item = LastInsertedItem(*this);
    EXPECT_EQ(item.name, "555666");
    EXPECT_EQ(item.groupId, 1);
    EXPECT_EQ(item.nickname, "Eve");
    EXPECT_FALSE(item.awaitingAuthorisation);
    const auto group = LastSnac(0x13, 0x09);
    ASSERT_TRUE(group);
    ByteReader groupReader(group->data);
    // The Friends group is rewritten with its order extended by the new item id after Anna (1) and
    // Ben (2).
    EXPECT_EQ(ReadStoredItem(groupReader)->order, (std::vector<std::uint16_t>{1, 2, item.itemId}));

    // The server wants the contact asked first: stored again as waiting, and asked.
    Serve(StoreStatus(0x000E));
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x13, 0x08), Key(0x13, 0x18)}));
    EXPECT_TRUE(LastInsertedItem(*this).awaitingAuthorisation);
    const auto ask = LastSnac(0x13, 0x18);
    ASSERT_TRUE(ask);
    EXPECT_EQ(std::vector<std::uint8_t>(ask->data.begin(), ask->data.end()),
              ByteWriter().U8(6).Append("555666").U16(12).Append("Hi, it's Eve").U16(0).Take());
    // This answers the group update sent second. The ContactAdded waits for the answer to the
    // re-insert, which comes next.
    Serve(StoreStatus(0));  // the group's order
    EXPECT_TRUE(host_.events.empty());
    Serve(StoreStatus(0));
    const auto added = EventsOf<network_event::ContactAdded>();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].contact.name, u"Eve");
    EXPECT_EQ(added[0].contact.group, u"Friends");
    EXPECT_EQ(added[0].contact.authorisation, Authorisation::Awaited);

    // The answers, as the server passes them on.
    const auto answer = [](std::uint8_t granted, std::string_view reason) {
        ByteWriter data;
        data.U16(6).TlvU16(1, 2);  // the prefix block
        data.U8(6).Append("555666").U8(granted).U16(static_cast<std::uint16_t>(reason.size()));
        data.Append(reason);
        return Command{0x13, 0x1B, data.Take()};
    };
    // A refusal carries its reason through to the event, and a grant follows it. That gives two
    // AuthorisationChanged events, in order.
    Serve(answer(0, "Who are you?"), kSnacFlagPrefixBlock);
    Serve(answer(1, ""), kSnacFlagPrefixBlock);
    const auto changes = EventsOf<network_event::AuthorisationChanged>();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].authorisation, Authorisation::Denied);
    EXPECT_EQ(changes[0].reason, u"Who are you?");
    EXPECT_EQ(changes[1].authorisation, Authorisation::Granted);
}

TEST_F(SessionTest, AContactOfANewGroupComesAfterTheGroupAndARefusedOneIsReported) {
    SignOn(account_);
    host_.events.clear();
    Written();
    // Family does not exist yet, and the shown name equals the UIN, so no nickname is stored.
    session_.AddContact({u"555666", u"555666", u"Family", u""}, now_);
    // The group, the root with the group in its order, then the contact.
    EXPECT_EQ(Written(),
              (std::vector<std::uint32_t>{Key(0x13, 0x08), Key(0x13, 0x09), Key(0x13, 0x08)}));
    const StoredItem contact = LastInsertedItem(*this);
    EXPECT_TRUE(contact.nickname.empty());
    // One success for each of the three edits. That yields GroupAdded and then ContactAdded, the
    // contact authorised because no answer asked for authorisation.
    for (int answered = 0; answered < 3; ++answered) {
        Serve(StoreStatus(0));
    }
    ASSERT_EQ(host_.events.size(), 2u);
    EXPECT_EQ(std::get<network_event::GroupAdded>(host_.events[0]).name, u"Family");
    const auto& added = std::get<network_event::ContactAdded>(host_.events[1]).contact;
    EXPECT_EQ(added.group, u"Family");
    EXPECT_EQ(added.authorisation, Authorisation::Granted);

    host_.events.clear();
    session_.AddContact({u"555667", u"Zed", u"Family", u""}, now_);
    // Family now exists, so only the contact insert and the group update are sent. A refusal code
    // (0x0003) on the insert gives ContactNotAdded even though the group update succeeds.
    Serve(StoreStatus(0x0003));
    Serve(StoreStatus(0));
    ASSERT_EQ(host_.events.size(), 1u);
    EXPECT_EQ(std::get<network_event::ContactNotAdded>(host_.events[0]).uin, u"555667");
}

TEST_F(SessionTest, RequestsAndAddedNoticesFromTheServerAreReadSafely) {
    SignOn(account_);
    host_.events.clear();
    // An authorisation request as the server passes it on: an empty prefix block, the sender's UIN
    // with a one-byte length, the reason with a two-byte length, and two zero bytes.
    const auto request = [](std::string_view uin, std::string_view reason) {
        ByteWriter data;
        data.U16(0);  // an empty prefix block
        data.U8(static_cast<std::uint8_t>(uin.size())).Append(uin);
        data.U16(static_cast<std::uint16_t>(reason.size())).Append(reason).U16(0);
        return Command{0x13, 0x19, data.Take()};
    };
    const std::string huge(60000, 'x');
    Serve(request("7770001", "Hallo, hier ist J\xC3\xBCrgen"), kSnacFlagPrefixBlock);
    Serve(request("7770002",
                  "Gr\xFC\xDF"
                  "e"),
          kSnacFlagPrefixBlock);  // not UTF-8: read as ISO-8859-1
    // A 60000-byte reason is kept only up to kMaxReasonBytes.
    Serve(request("7770003", huge), kSnacFlagPrefixBlock);
    Serve(request("7770004", ""), kSnacFlagPrefixBlock);
    // An empty sender, a name that is not a UIN, and a command cut short after its length byte
    // produce no event. So only four of the seven requests are reported.
    Serve(request("", "no sender"), kSnacFlagPrefixBlock);
    Serve(request("../etc", "not a UIN"), kSnacFlagPrefixBlock);
    Serve(Command{0x13, 0x19, {0, 0, 9, '7'}}, kSnacFlagPrefixBlock);  // cut short
    // 13/1C: someone added this user, given by a one-byte length and the UIN after an empty prefix
    // block.
    Serve(Command{0x13, 0x1C, {0, 0, 7, '7', '7', '7', '0', '0', '0', '5'}}, kSnacFlagPrefixBlock);
    const auto requests = EventsOf<network_event::AuthorisationRequested>();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].reason, u"Hallo, hier ist Jürgen");
    EXPECT_EQ(requests[1].reason, u"Grüße");
    EXPECT_EQ(requests[2].reason.size(), kMaxReasonBytes);
    EXPECT_EQ(requests[3].uin, u"7770004");
    EXPECT_TRUE(requests[3].reason.empty());
    const auto added = EventsOf<network_event::AddedByOther>();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].uin, u"7770005");
    EXPECT_TRUE(session_.Online());

    Written();
    // Answering a valid UIN sends one 13/1A; answering a name that is not a UIN sends nothing.
    session_.AnswerAuthorisation("7770001", true, u"", now_);
    session_.AnswerAuthorisation("../etc", false, u"", now_);
    ASSERT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x13, 0x1A)}));
    const auto reply = LastSnac(0x13, 0x1A);
    ASSERT_TRUE(reply);
    EXPECT_EQ(std::vector<std::uint8_t>(reply->data.begin(), reply->data.end()),
              (std::vector<std::uint8_t>{7, '7', '7', '7', '0', '0', '0', '1', 1, 0, 0}));
}

// Friends (group 1) holds Anna (item 1) and Ben (item 2).
TEST_F(SessionTest, RenamingAndRemovingAContactEditTheStoredListAndFollowItsStatus) {
    SignOn(account_);
    host_.events.clear();
    Written();
    // A rename is a single update (13/09) of the contact's existing item: same name and item id 1,
    // new nickname. ContactRenamed is reported only after the server's success.
    session_.SetContactName(u"281045", u"Anna B.", now_);
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x13, 0x09)}));
    const auto update = LastSnac(0x13, 0x09);
    ASSERT_TRUE(update);
    ByteReader updateReader(update->data);
    const auto renamed = ReadStoredItem(updateReader);
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->name, "281045");
    EXPECT_EQ(renamed->itemId, 1);
    EXPECT_EQ(renamed->nickname, "Anna B.");
    Serve(StoreStatus(0));
    ASSERT_EQ(host_.events.size(), 1u);
    EXPECT_EQ(std::get<network_event::ContactRenamed>(host_.events[0]).name, u"Anna B.");

    host_.events.clear();
    // Removing Ben deletes his item and then rewrites Friends with only Anna's id. The event waits
    // for both answers.
    session_.RemoveContact(u"281046", now_);
    // The contact, then its group without it.
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x13, 0x0A), Key(0x13, 0x09)}));
    const auto group = LastSnac(0x13, 0x09);
    ASSERT_TRUE(group);
    ByteReader groupReader(group->data);
    EXPECT_EQ(ReadStoredItem(groupReader)->order, (std::vector<std::uint16_t>{1}));
    Serve(StoreStatus(0));
    Serve(StoreStatus(0));
    ASSERT_EQ(host_.events.size(), 1u);
    EXPECT_EQ(std::get<network_event::ContactDeleted>(host_.events[0]).uin, u"281046");

    // A refused change changes nothing.
    host_.events.clear();
    session_.SetContactName(u"281045", u"Refused", now_);
    // A refused rename reports nothing, neither a rename nor an error event.
    Serve(StoreStatus(0x000A));
    EXPECT_TRUE(host_.events.empty());
}

// The item of the client's last edit of `subtype`.
StoredItem LastEditedItem(SessionTest& test, std::uint16_t subtype) {
    // Like LastInsertedItem, for any subtype of family 0x13: the first item of the newest such
    // command, or an empty one.
    const auto edit = test.LastSnac(0x13, subtype);
    EXPECT_TRUE(edit);
    ByteReader reader(edit ? edit->data : Bytes{});
    return ReadStoredItem(reader).value_or(StoredItem{});
}

// Friends (group 1) holds Anna (item 1) and Ben (item 2), Work (group 2) item 3.
TEST_F(SessionTest, AMovedContactIsStoredInItsNewGroupBeforeItsOldItemGoes) {
    SignOn(account_);
    host_.events.clear();
    Written();
    // A move never deletes first. The contact is inserted in Work with its nickname kept, and
    // Work's order gains the new id after item 3.
    session_.MoveContact(u"281046", u"Work", now_);
    // The contact anew in Work, and Work with it; nothing deleted yet.
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x13, 0x08), Key(0x13, 0x09)}));
    const StoredItem moved = LastInsertedItem(*this);
    EXPECT_EQ(moved.name, "281046");
    EXPECT_EQ(moved.groupId, 2);
    EXPECT_EQ(moved.nickname, "Ben");
    EXPECT_EQ(LastEditedItem(*this, 0x09).order, (std::vector<std::uint16_t>{3, moved.itemId}));
    // The success answers the insert. Only then are the old item in Friends (item 2) and Friends'
    // order entry removed.
    Serve(StoreStatus(0));
    // Stored: the old item goes, and Friends without it.
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x13, 0x0A), Key(0x13, 0x09)}));
    const StoredItem old = LastEditedItem(*this, 0x0A);
    EXPECT_EQ(old.groupId, 1);
    EXPECT_EQ(old.itemId, 2);
    EXPECT_EQ(LastEditedItem(*this, 0x09).order, (std::vector<std::uint16_t>{1}));
    // Answers for the Work update, the delete and the Friends update complete the move; it is
    // reported once, naming the new group.
    for (int answered = 0; answered < 3; ++answered) {
        Serve(StoreStatus(0));
    }
    ASSERT_EQ(host_.events.size(), 1u);
    const auto& event = std::get<network_event::ContactMoved>(host_.events[0]);
    EXPECT_EQ(event.uin, u"281046");
    EXPECT_EQ(event.group, u"Work");

    // Refused in the new group (here: the contact would have to be asked), the contact
    // stays where it is and nothing is deleted.
    host_.events.clear();
    // Family is new, so the group insert and root update come first. The third answer refuses the
    // contact's insert with 0x000E.
    session_.MoveContact(u"281045", u"Family", now_);
    EXPECT_EQ(Written(),
              (std::vector<std::uint32_t>{Key(0x13, 0x08), Key(0x13, 0x09), Key(0x13, 0x08)}));
    Serve(StoreStatus(0));
    Serve(StoreStatus(0));
    Serve(StoreStatus(0x000E));
    // A refused move writes nothing more: no delete of the old item and no authorisation request.
    // The group already made stays and is reported; the contact is reported as not moved.
    EXPECT_TRUE(Written().empty());
    ASSERT_EQ(host_.events.size(), 2u);
    EXPECT_EQ(std::get<network_event::GroupAdded>(host_.events[0]).name, u"Family");
    EXPECT_EQ(std::get<network_event::ContactNotMoved>(host_.events[1]).uin, u"281045");
}

TEST_F(SessionTest, GroupsAreMadeRenamedAndOnlyWhenEmptyRemoved) {
    SignOn(account_);
    host_.events.clear();
    Written();
    // A duplicate group name, a group that still holds a contact, and a rename onto an existing
    // name are all refused locally, with nothing written.
    session_.CreateGroup(u"Friends", now_);  // there is one
    session_.RemoveGroup(u"Work", now_);     // it holds a contact
    session_.RenameGroup(u"Work", u"Friends", now_);
    EXPECT_TRUE(Written().empty());

    session_.CreateGroup(u"Choir", now_);
    // The group, then the root with it last.
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x13, 0x08), Key(0x13, 0x09)}));
    // A new group is stored with an empty order and a fresh group id; the root's order gets that
    // id after Friends (1) and Work (2).
    const StoredItem group = LastInsertedItem(*this);
    EXPECT_EQ(group.name, "Choir");
    EXPECT_EQ(group.type, kGroupItem);
    EXPECT_TRUE(group.order.empty());
    const StoredItem root = LastEditedItem(*this, 0x09);
    EXPECT_EQ(root.groupId, 0);
    EXPECT_EQ(root.order, (std::vector<std::uint16_t>{1, 2, group.groupId}));
    Serve(StoreStatus(0));
    Serve(StoreStatus(0));

    // A rename is one update of the group item, keeping its id 2 and its order with the contact
    // (item 3).
    session_.RenameGroup(u"Work", u"Office", now_);
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x13, 0x09)}));
    const StoredItem renamed = LastEditedItem(*this, 0x09);
    EXPECT_EQ(renamed.name, "Office");
    EXPECT_EQ(renamed.groupId, 2);
    EXPECT_EQ(renamed.order, (std::vector<std::uint16_t>{3}));
    Serve(StoreStatus(0));

    // An empty group is deleted, then the root is rewritten without its id.
    session_.RemoveGroup(u"Choir", now_);
    // The group, then the root without it.
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x13, 0x0A), Key(0x13, 0x09)}));
    EXPECT_EQ(LastEditedItem(*this, 0x0A).groupId, group.groupId);
    EXPECT_EQ(LastEditedItem(*this, 0x09).order, (std::vector<std::uint16_t>{1, 2}));
    Serve(StoreStatus(0));
    Serve(StoreStatus(0));

    // Five successful answers produce three events in order: group added, group renamed from Work
    // to Office, group deleted.
    ASSERT_EQ(host_.events.size(), 3u);
    EXPECT_EQ(std::get<network_event::GroupAdded>(host_.events[0]).name, u"Choir");
    const auto& rename = std::get<network_event::GroupRenamed>(host_.events[1]);
    EXPECT_EQ(rename.name, u"Work");
    EXPECT_EQ(rename.newName, u"Office");
    EXPECT_EQ(std::get<network_event::GroupDeleted>(host_.events[2]).name, u"Choir");
}

// Blocking and the visible and invisible lists are items of the root group. Another client
// of the account blocks someone and stores privacy settings that let everyone see the user;
// this one blocks, puts a contact on the invisible list (the settings then let all but that
// list see the user, their other parts kept), on the visible list, and unblocks.
TEST_F(SessionTest, PrivacyListsAreRootItemsAndTheInvisibleListIsPutToWork) {
    SignOn(account_);
    host_.events.clear();
    Written();
    // Privacy settings as another client stored them: TLV 0x00CA holds the mode byte (1 here), and
    // TLV 0x00CB is a further setting the session must keep.
    const auto settings =
        ByteWriter().Tlv(0x00CA, std::string_view("\x01")).TlvU32(0x00CB, 0xFFFFFFFF).Take();
    ByteWriter pushed;
    // Items in the root group (group 0): a block entry (type 0x0E), an entry whose name is not a
    // UIN, and the settings item (type 0x04, item 32).
    testing::AppendStoredItem(pushed, {"7770001", 0, 30, 0x0E, {}});
    testing::AppendStoredItem(pushed, {"../7770002", 0, 31, 0x0E, {}});
    testing::AppendStoredItem(pushed, {"", 0, 32, 0x04, settings});
    Serve(Command{0x13, 0x08, pushed.Take()});
    // Only the valid block entry is reported. The bad name is skipped, and the settings item
    // produces no event.
    ASSERT_EQ(host_.events.size(), 1u);
    EXPECT_EQ(std::get<network_event::PrivacyChanged>(host_.events[0]).entry,
              (PrivacyEntry{u"7770001", PrivacyList::Ignored}));
    host_.events.clear();

    // Blocking inserts one type 0x0E item in the root group with a fresh non-zero id. Blocking
    // someone already blocked writes nothing.
    session_.SetPrivacy({u"281045", PrivacyList::Ignored}, true, now_);
    session_.SetPrivacy({u"7770001", PrivacyList::Ignored}, true, now_);  // already
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x13, 0x08)}));
    const StoredItem blocked = LastInsertedItem(*this);
    EXPECT_EQ(blocked.name, "281045");
    EXPECT_EQ(blocked.groupId, 0);
    EXPECT_EQ(blocked.type, 0x0E);
    EXPECT_NE(blocked.itemId, 0);
    Serve(StoreStatus(0));

    // The first invisible entry rewrites the settings item first, setting mode 4 and keeping TLV
    // 0x00CB unchanged, then inserts the type 0x03 entry.
    session_.SetPrivacy({u"281046", PrivacyList::Invisible}, true, now_);
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x13, 0x09), Key(0x13, 0x08)}));
    const StoredItem mode = LastEditedItem(*this, 0x09);
    EXPECT_EQ(mode.itemId, 32);
    EXPECT_EQ(mode.privacyMode, std::optional<std::uint8_t>(4));
    EXPECT_EQ(mode.otherSettings, ByteWriter().TlvU32(0x00CB, 0xFFFFFFFF).Take());
    EXPECT_EQ(LastInsertedItem(*this).type, 0x03);
    Serve(StoreStatus(0));
    Serve(StoreStatus(0));

    // Neither the status nor the visible list touch the settings.
    session_.SetStatus(ContactStatus::Invisible, now_);
    session_.SetPrivacy({u"420117", PrivacyList::Visible}, true, now_);
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x01, 0x1E), Key(0x13, 0x08)}));
    EXPECT_EQ(LastInsertedItem(*this).type, 0x02);
    Serve(StoreStatus(0));

    // Unblocking deletes the very item id the block created.
    session_.SetPrivacy({u"281045", PrivacyList::Ignored}, false, now_);
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x13, 0x0A)}));
    EXPECT_EQ(LastEditedItem(*this, 0x0A).itemId, blocked.itemId);
    Serve(StoreStatus(0));

    // One PrivacyChanged per successful edit. The last one has listed false, which is what tells
    // an unblock apart from a block of the same entry.
    const auto changes = EventsOf<network_event::PrivacyChanged>();
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].entry, (PrivacyEntry{u"281045", PrivacyList::Ignored}));
    EXPECT_TRUE(changes[0].listed);
    EXPECT_EQ(changes[1].entry, (PrivacyEntry{u"281046", PrivacyList::Invisible}));
    EXPECT_EQ(changes[2].entry, (PrivacyEntry{u"420117", PrivacyList::Visible}));
    EXPECT_EQ(changes[3].entry, (PrivacyEntry{u"281045", PrivacyList::Ignored}));
    EXPECT_FALSE(changes[3].listed);
}

// A list without privacy settings gets them with its first invisible entry, once, even
// while the server has not answered yet.
TEST_F(SessionTest, TheFirstInvisibleEntryBringsThePrivacySettings) {
    SignOn(account_);
    Written();
    // Two invisible entries are requested before the server answers anything, against a list that
    // has no settings item.
    session_.SetPrivacy({u"281045", PrivacyList::Invisible}, true, now_);
    session_.SetPrivacy({u"281046", PrivacyList::Invisible}, true, now_);
    std::vector<StoredItem> inserts;
    for (const FlapFrame& frame : host_.frames) {
        const auto snac = frame.channel == 2 ? ParseSnac(frame.payload) : std::nullopt;
        if (snac && snac->family == 0x13 && snac->subtype == 0x08) {
            ByteReader reader(snac->data);
            inserts.push_back(ReadStoredItem(reader).value_or(StoredItem{}));
        }
    }
    // Three inserts: the settings item with mode 4 first and only once, then one invisible item
    // per entry, all with distinct item ids.
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>(3, Key(0x13, 0x08))));
    ASSERT_EQ(inserts.size(), 3u);
    EXPECT_EQ(inserts[0].type, kPrivacySettingsItem);
    EXPECT_EQ(inserts[0].privacyMode, std::optional<std::uint8_t>(4));
    EXPECT_EQ(inserts[1].type, kInvisibleItem);
    EXPECT_EQ(inserts[2].type, kInvisibleItem);
    EXPECT_NE(inserts[0].itemId, inserts[1].itemId);
    EXPECT_NE(inserts[1].itemId, inserts[2].itemId);
}

// The sequence number of the last ICQ request the session sent, and what followed it.
testing::IcqRequestFields LastIcqRequest(SessionTest& test) {
    // Reads the newest 15/02 request; if there is none the failure is recorded and empty fields
    // are returned.
    const auto request = test.LastSnac(0x15, 0x02);
    EXPECT_TRUE(request);
    return request ? testing::ReadIcqRequest(request->data).value_or(testing::IcqRequestFields{})
                   : testing::IcqRequestFields{};
}

// Builds a reply body in the form the details answers use. First comes the byte 0x0A, which these
// tests use for a successful reply (0x32 for a refused one). Each text follows as a little-endian
// length that counts a zero terminator, then the text and a zero byte. "Oslo" becomes 05 00 'O'
// 's' 'l' 'o' 00.
std::vector<std::uint8_t> RecordTexts(std::initializer_list<std::string_view> texts) {
    ByteWriter body;
    body.U8(0x0A);
    for (const std::string_view text : texts) {
        body.U16Le(static_cast<std::uint16_t>(text.size() + 1)).Append(text).U8(0);
    }
    return body.Take();
}

// One request, its answer in parts (some not shown), one event; parts of other requests
// and an account the server does not know are told apart by the sequence number.
TEST_F(SessionTest, DetailsArriveInPartsAsOneAnswer) {
    SignOn(account_);
    Written();
    // Each details request has its own sequence number, and every reply part names the sequence it
    // answers.
    session_.RequestDetails("281045", now_);
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x15, 0x02)}));
    const std::uint16_t sequence = LastIcqRequest(*this).sequence;
    session_.RequestDetails("420117", now_);
    const std::uint16_t unknown = LastIcqRequest(*this).sequence;

    const auto basic = RecordTexts({"Annie", "Anna", "Berg", "", "Oslo", "", "", "", "", "", ""});
    Serve(testing::MetaReply(kTestUin, sequence, 0x00C8, basic));
    // A part with a sequence number no request used is ignored.
    Serve(testing::MetaReply(kTestUin, static_cast<std::uint16_t>(sequence + 100), 0x00C8, basic));
    // The about text's CRLF line break becomes a single newline in the details.
    Serve(testing::MetaReply(kTestUin, sequence, 0x00E6, RecordTexts({"Hello\r\nthere"})));
    Serve(testing::MetaReply(kTestUin, sequence, 0x00D2, RecordTexts({"Work"})));
    // Parts of several kinds have arrived, but the answer is not complete, so no event yet.
    EXPECT_TRUE(EventsOf<network_event::DetailsArrived>().empty());
    // The second request's parts carry the refused byte. Its closing part (0x00FA) ends it with no
    // details, so it is reported before the first request, whose closing part comes last.
    Serve(testing::MetaReply(kTestUin, unknown, 0x00C8, std::vector<std::uint8_t>{0x32}));
    Serve(testing::MetaReply(kTestUin, unknown, 0x00FA, std::vector<std::uint8_t>{0x32}));
    Serve(testing::MetaReply(kTestUin, sequence, 0x00FA, std::vector<std::uint8_t>{0x0A, 0}));

    const auto arrived = EventsOf<network_event::DetailsArrived>();
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[0].uin, u"420117");
    EXPECT_FALSE(arrived[0].details);
    EXPECT_EQ(arrived[1].uin, u"281045");
    ASSERT_TRUE(arrived[1].details);
    EXPECT_EQ(arrived[1].details->nickname, u"Annie");
    EXPECT_EQ(arrived[1].details->city, u"Oslo");
    EXPECT_EQ(arrived[1].details->about, u"Hello\nthere");
}

// The own basic part last read is what an edit goes over; the event follows both answers.
TEST_F(SessionTest, OwnDetailsAreStoredOverTheRecordReadAndBothAnswersAreAwaited) {
    SignOn(account_);
    session_.RequestDetails(kTestUin, now_);
    const std::uint16_t sequence = LastIcqRequest(*this).sequence;
    // The own record read back, with "555" in the seventh text; the edit below does not set that
    // field.
    Serve(testing::MetaReply(kTestUin, sequence, 0x00C8,
                             RecordTexts({"Me", "", "", "", "", "", "555", "", "", "", ""})));
    Serve(testing::MetaReply(kTestUin, sequence, 0x00FA, std::vector<std::uint8_t>{0x0A, 0}));
    ASSERT_EQ(EventsOf<network_event::DetailsArrived>().size(), 1u);
    Written();

    UserDetails edited;
    edited.nickname = u"Myself";
    edited.about = u"New words";
    for (const bool refuseOne : {false, true}) {
        host_.events.clear();
        // Each store sends two 15/02 requests, basic then about, with consecutive sequence
        // numbers. The basic one's number is derived from the about one's.
        session_.StoreOwnDetails(edited, now_);
        ASSERT_EQ(Written(), (std::vector<std::uint32_t>{Key(0x15, 0x02), Key(0x15, 0x02)}));
        const auto about = LastIcqRequest(*this);
        const auto basicSequence = static_cast<std::uint16_t>(about.sequence - 1);
        Serve(testing::MetaReply(kTestUin, basicSequence, 0x0064, std::vector<std::uint8_t>{0x0A}));
        // After only the basic answer there is no event; it waits for both answers.
        EXPECT_TRUE(EventsOf<network_event::OwnDetailsStored>().empty());
        Serve(testing::MetaReply(kTestUin, about.sequence, 0x0082,
                                 std::vector<std::uint8_t>{std::uint8_t(refuseOne ? 0x32 : 0x0A)}));
        const auto stored = EventsOf<network_event::OwnDetailsStored>();
        ASSERT_EQ(stored.size(), 1u);
        // One refused answer is enough for stored to be false, reported once per store.
        EXPECT_EQ(stored[0].stored, !refuseOne);
    }
    // The phone the user cannot edit went back with the new nickname.
    std::string storedBasic;
    for (const auto& frame : host_.frames) {
        const auto snac = frame.channel == 2 ? ParseSnac(frame.payload) : std::nullopt;
        const auto request = snac ? testing::ReadIcqRequest(snac->data) : std::nullopt;
        // The basic store is the request whose body starts with 0xEA. The loop keeps the last one,
        // which is the second store's.
        if (request && request->rest.size() > 2 && request->rest[0] == 0xEA) {
            storedBasic.assign(request->rest.begin(), request->rest.end());
        }
    }
    // After two leading bytes comes the new nickname: little-endian length 7, then "Myself" with
    // its zero, laid out as RecordTexts lays out texts.
    EXPECT_EQ(storedBasic.substr(0, 11), std::string("\xEA\x03\x07\x00Myself\0", 11));
    // The phone from the record read earlier must still be in the stored record. It was not
    // edited, so it is carried over with its length prefix and zero.
    EXPECT_NE(storedBasic.find(std::string("\x04\x00"
                                           "555\0",
                                           6)),
              std::string::npos);
}

// A server that answers in part or not at all does not leave the user waiting: after the
// step time what arrived is what it holds, and an unanswered store was not stored.
TEST_F(SessionTest, DetailsNotAnsweredInTimeEndWithWhatArrived) {
    SignOn(account_);
    session_.RequestDetails("281045", now_);
    const std::uint16_t partly = LastIcqRequest(*this).sequence;
    session_.RequestDetails("281046", now_);
    // Three answers pending: one details request that gets one part, one that gets nothing, and a
    // store that gets nothing.
    session_.StoreOwnDetails(UserDetails{}, now_);
    Serve(testing::MetaReply(kTestUin, partly, 0x00C8,
                             RecordTexts({"Annie", "", "", "", "", "", "", "", "", "", ""})));
    ASSERT_TRUE(session_.NextDeadline());
    // A single deadline one step from the requests covers all of them, and one millisecond before
    // it only the login event exists.
    EXPECT_EQ(*session_.NextDeadline(), now_ + kStepTimeoutMs);
    session_.OnTimer(now_ + kStepTimeoutMs - 1);
    EXPECT_EQ(host_.events.size(), 1u) << "only the login so far";

    // At the deadline each pending request ends. The partly answered one yields what arrived, the
    // unanswered one yields no details, and the store reports not stored. The session stays signed
    // on.
    session_.OnTimer(now_ + kStepTimeoutMs);
    const auto arrived = EventsOf<network_event::DetailsArrived>();
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[0].uin, u"281045");
    ASSERT_TRUE(arrived[0].details);
    EXPECT_EQ(arrived[0].details->nickname, u"Annie");
    EXPECT_EQ(arrived[1].uin, u"281046");
    EXPECT_FALSE(arrived[1].details);
    const auto stored = EventsOf<network_event::OwnDetailsStored>();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_FALSE(stored[0].stored);
    EXPECT_TRUE(session_.Online());
}

// Only the ICQ service holds details: without it the answer is at once that there are none.
TEST_F(SessionTest, AServerWithoutTheIcqServiceHoldsNoDetails) {
    // Family 0x15 is not offered, so the session signs on without it.
    OpenService(testing::ServerFamilies({0x01, 0x02, 0x03, 0x04, 0x09}));
    ASSERT_TRUE(session_.Online());
    Written();
    // Neither request writes anything. Each is answered at once with no details, or not stored.
    session_.RequestDetails("281045", now_);
    session_.StoreOwnDetails(UserDetails{}, now_);
    EXPECT_TRUE(Written().empty());
    const auto arrived = EventsOf<network_event::DetailsArrived>();
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_FALSE(arrived[0].details);
    const auto stored = EventsOf<network_event::OwnDetailsStored>();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_FALSE(stored[0].stored);
}

}  // namespace
}  // namespace protocol::oscar
