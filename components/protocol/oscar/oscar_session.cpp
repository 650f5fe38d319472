/*
 * Holds the session's core: connecting and disconnecting, the library's simpler requests, the path
 * from received bytes to the handlers, the timers, the ordered send queue and the reset. OnBytes
 * feeds the decoder and hands each frame to OnFrame while ReadsFrames holds, and OnSnac picks the
 * authorization, setup or online handler by state. OnTimer checks the step deadline first, then
 * flushes the queue and runs the online checks; NextDeadline gives the earliest of these to the
 * network thread. Enqueue and FlushQueue send commands in order under the rate limits, while
 * SendNow and WriteFrame stamp request ids and sequence numbers. Fail and Disconnect both end in
 * Reset, back at Idle.
 */
#include "oscar/oscar_session.h"

#include <algorithm>
#include <utility>

#include "ContactFields.h"
#include "oscar/away_messages.h"
#include "oscar/byte_writer.h"
#include "oscar/families.h"
#include "oscar/instant_messages.h"
#include "oscar/message_text.h"
#include "oscar/presence.h"
#include "oscar/service_setup.h"
#include "oscar/typing_notices.h"
#include "platform/utf.h"

namespace protocol::oscar {

namespace {

// Request ids with the high bit set are the server's own.
constexpr std::uint32_t kRequestIdMask = 0x7FFFFFFF;
// Sequence numbers are kept below 0x8000, where every server accepts them.
constexpr std::uint16_t kSequenceMask = 0x7FFF;

}  // namespace

// The generator, seeded once per session object, supplies message cookies and each connection's
// first sequence number.
OscarSession::OscarSession(SessionHost& host, std::string serverHost, std::uint16_t serverPort)
    : host_(host),
      serverHost_(std::move(serverHost)),
      serverPort_(serverPort),
      random_(std::random_device{}()) {}

void OscarSession::Connect(const std::string& uin, const PasswordDigest& password,
                           ContactStatus status, std::uint64_t nowMs) {
    // Only an idle session starts; a Connect while signing on or online is dropped, and its
    // credentials are not kept.
    if (state_ != State::Idle) {
        return;
    }
    uin_ = uin;
    password_ = password;
    status_ = status;
    // The state is set before Open, so the outcome that comes back through OnConnected finds
    // AuthConnecting.
    Expect(State::AuthConnecting, nowMs);
    host_.Open(serverHost_, serverPort_);
}

void OscarSession::Disconnect(std::uint64_t /*nowMs*/) {
    if (state_ == State::Idle) {
        return;
    }
    // Read before Reset clears the state: LoggedOff is reported only for a session that reached
    // Online, and a disconnect during sign-on reports nothing.
    const bool wasOnline = state_ == State::Online;
    // A sign-off frame is written only on a connection being read; while connecting or probing
    // there is none to write it to.
    if (ReadsFrames()) {
        WriteFrame(FlapChannel::SignOff, {});
    }
    host_.Close();
    Reset();
    if (wasOnline) {
        host_.Report(network_event::LoggedOff{});
    }
}

void OscarSession::SetStatus(ContactStatus status, std::uint64_t nowMs) {
    // Recorded in every state, but sent only when Online.
    status_ = status;
    if (state_ == State::Online) {
        Enqueue(SetStatusCommand(status), nowMs);
    }
}

void OscarSession::SendMessage(std::uint64_t id, const std::string& uin, const std::u16string& text,
                               std::uint64_t nowMs, MessageKind kind) {
    if (state_ != State::Online || !IsContactKey(platform::ToUtf16(uin))) {
        return;
    }
    // Each part needs its own acknowledgement: a text split into 3 parts sets partsLeft_[id] to 3,
    // and each of the 3 random cookies maps back to id. Sending the same id again overwrites its
    // count.
    const auto parts = SplitText(text, kMaxMessageUnits);
    partsLeft_[id] = static_cast<int>(parts.size());
    for (const auto& part : parts) {
        const MessageCookie cookie = random_();
        messageOfCookie_[cookie] = id;
        Enqueue(SendMessageCommand(cookie, uin, part, kind), nowMs, cookie);
    }
}

void OscarSession::SetAwayText(std::u16string text, std::uint64_t nowMs) {
    // Only a change goes out: servers take an away message, even an empty one, as news of
    // the user's presence to tell everyone.
    if (text == awayText_) {
        return;
    }
    // Stored even offline, so the text is kept past Reset.
    awayText_ = std::move(text);
    if (state_ == State::Online) {
        EnqueueIfOffered(SetAwayTextCommand(awayText_), nowMs);
    }
}

void OscarSession::SendTyping(const std::string& uin, TypingState state, std::uint64_t nowMs) {
    // Both this and RequestAwayText drop a UIN that is not a contact key.
    if (state_ == State::Online && IsContactKey(platform::ToUtf16(uin))) {
        Enqueue(TypingCommand(uin, state), nowMs);
    }
}

void OscarSession::RequestAwayText(const std::string& uin, std::uint64_t nowMs) {
    if (state_ == State::Online && IsContactKey(platform::ToUtf16(uin))) {
        Enqueue(AwayTextQuery(uin), nowMs);
    }
}

void OscarSession::OnConnected(std::uint64_t nowMs) {
    // A new connection starts a new byte stream, so nothing the old decoder buffered may reach it.
    decoder_ = FlapDecoder();
    // Masked below 0x8000: a random value ending in 0xC123 gives 0x4123.
    sequence_ = static_cast<std::uint16_t>(random_() & kSequenceMask);
    if (state_ == State::AuthConnecting) {
        Expect(State::AuthHello, nowMs);
    } else if (state_ == State::ServiceConnecting) {
        Expect(State::ServiceHello, nowMs);
    } else if (state_ == State::ProbeConnecting) {
        // Still taking connections: it signed this session off for another one.
        Fail(network_event::ConnectionLost{network_event::SessionEnd::SignedOnElsewhere});
    }
}

void OscarSession::OnConnectionLost(std::uint64_t nowMs) {
    // The probe connection failing means the server no longer takes connections.
    if (state_ == State::ProbeConnecting) {
        Fail(network_event::ConnectionLost{network_event::SessionEnd::ServerClosing});
    } else if (ReadsFrames() && IsServiceState() && decoder_.SignOffBegun()) {
        OnSignedOff({}, nowMs);
    } else if (state_ != State::Idle) {
        Fail(network_event::ConnectionLost{});
    }
}

void OscarSession::OnSignedOff(Bytes reasonTlvs, std::uint64_t nowMs) {
    if (SignOffReason(reasonTlvs) == SignOffCause::SignedOnElsewhere) {
        Fail(network_event::ConnectionLost{network_event::SessionEnd::SignedOnElsewhere});
        return;
    }
    host_.Close();
    // The state and deadline are set here rather than through Expect: the deadline is the probe
    // delay, so OnTimer calls OnProbeTimer after kSignOffProbeDelayMs.
    state_ = State::ProbeWaiting;
    stepDeadline_ = nowMs + kSignOffProbeDelayMs;
}

// From ProbeWaiting the probe connection opens; reached from ProbeConnecting, the probe's deadline
// passed with no outcome.
void OscarSession::OnProbeTimer(std::uint64_t nowMs) {
    if (state_ == State::ProbeWaiting) {
        Expect(State::ProbeConnecting, nowMs);
        host_.Open(serverHost_, serverPort_);
    } else {
        // A server that neither takes nor refuses the connection is not taking any.
        Fail(network_event::ConnectionLost{network_event::SessionEnd::ServerClosing});
    }
}

bool OscarSession::ReadsFrames() const {
    return state_ != State::Idle && state_ != State::AuthConnecting &&
           state_ != State::ServiceConnecting && state_ != State::ProbeWaiting &&
           state_ != State::ProbeConnecting;
}

bool OscarSession::IsServiceState() const {
    // Also true for Idle and the connecting states, so callers pair it with ReadsFrames.
    return state_ != State::AuthHello && state_ != State::AuthKey && state_ != State::AuthReply;
}

void OscarSession::OnBytes(Bytes bytes, std::uint64_t nowMs) {
    // Any bytes from the server count as a life sign, so the keepalive question is not needed.
    lastReadMs_ = nowMs;
    awaitingLifeSign_ = false;
    decoder_.Feed(bytes);
    // Stops at a frame that moved the session on to a new connection: what follows it came
    // on the old one (an authorization server follows its ticket with a sign-off frame).
    while (ReadsFrames()) {
        const auto frame = decoder_.Next();
        if (!frame) {
            break;
        }
        OnFrame(*frame, nowMs);
    }
    // Broken bytes are ignored once a frame moved the session off this connection.
    if (decoder_.Broken() && ReadsFrames()) {
        Fail(network_event::ConnectionLost{});
    }
}

void OscarSession::OnFrame(const FlapFrame& frame, std::uint64_t nowMs) {
    switch (static_cast<FlapChannel>(frame.channel)) {
        case FlapChannel::SignOn:
        case FlapChannel::SignOff:
            OnSignOnFrame(frame, nowMs);
            break;
        case FlapChannel::Data: {
            const auto snac = ParseSnac(frame.payload);
            if (!snac) {
                Fail(network_event::ConnectionLost{});
                return;
            }
            OnSnac(*snac, nowMs);
            break;
        }
        default:
            // Unknown channel numbers fall here as well.
            break;  // keepalives and errors carry nothing to act on
    }
}

void OscarSession::OnSnac(const Snac& snac, std::uint64_t nowMs) {
    if (state_ == State::AuthKey || state_ == State::AuthReply) {
        OnAuthSnac(snac, nowMs);
    } else if (state_ == State::Online) {
        OnOnlineSnac(snac, nowMs);
    } else {
        OnSetupSnac(snac, nowMs);
    }
}

void OscarSession::OnTimer(std::uint64_t nowMs) {
    // A passed step deadline takes the whole turn; the queue is flushed at the next call.
    if (stepDeadline_ && nowMs >= *stepDeadline_) {
        if (state_ == State::ProbeWaiting || state_ == State::ProbeConnecting) {
            OnProbeTimer(nowMs);
        } else {
            // Not connected in time, or the server stopped answering the sign-on.
            Fail(network_event::ConnectionLost{});
        }
        return;
    }
    FlushQueue(nowMs);
    if (state_ == State::Online) {
        OnOnlineTimer(nowMs);
    }
}

void OscarSession::OnOnlineTimer(std::uint64_t nowMs) {
    ExpireDetails(nowMs);
    // With lastReadMs_ 0, the question goes out at 60000; once it is asked, the deadline moves to
    // 80000, and no bytes by then ends the session.
    if (awaitingLifeSign_ && nowMs >= LifeSignDeadline()) {
        // Connected as far as the socket knows, but the server is not there any more.
        Fail(network_event::ConnectionLost{});
    } else if (!awaitingLifeSign_ && nowMs >= LifeSignDeadline()) {
        awaitingLifeSign_ = true;
        Enqueue(SelfInfoRequest(), nowMs);
    }
}

std::uint64_t OscarSession::LifeSignDeadline() const {
    return lastReadMs_ + kKeepAliveMs + (awaitingLifeSign_ ? kStepTimeoutMs : 0);
}

std::optional<std::uint64_t> OscarSession::NextDeadline() const {
    if (state_ == State::Idle) {
        return std::nullopt;
    }
    std::optional<std::uint64_t> next = stepDeadline_;
    // Keeps the earliest of the candidate times, taking the first when none was set.
    const auto sooner = [&next](std::uint64_t at) { next = next ? std::min(*next, at) : at; };
    if (state_ == State::Online) {
        sooner(LifeSignDeadline());
        if (const auto details = DetailsDeadline()) {
            sooner(*details);
        }
    }
    if (!queue_.empty()) {
        // Set only when FlushQueue held the queue back.
        sooner(queueWakeMs_);
    }
    return next;
}

void OscarSession::WriteFrame(FlapChannel channel, Bytes payload) {
    host_.Write(EncodeFlap(channel, sequence_, payload));
    // After 0x7FFF the sequence wraps to 0.
    sequence_ = static_cast<std::uint16_t>((sequence_ + 1) & kSequenceMask);
}

std::uint32_t OscarSession::SendNow(const Command& command, std::uint64_t nowMs) {
    const std::uint32_t requestId = nextRequestId_;
    // Request ids wrap from 0x7FFFFFFF to 0, staying clear of the server's ids with the high bit
    // set.
    nextRequestId_ = (nextRequestId_ + 1) & kRequestIdMask;
    WriteFrame(FlapChannel::Data,
               EncodeSnac(command.family, command.subtype, requestId, command.data));
    // Every send is recorded, even before the limits are known, so the limiter's counts cover the
    // sign-on too.
    limiter_.Record(command.family, command.subtype, nowMs);
    return requestId;
}

void OscarSession::Enqueue(Command command, std::uint64_t nowMs,
                           std::optional<MessageCookie> cookie) {
    queue_.push_back({std::move(command), cookie});
    FlushQueue(nowMs);
}

void OscarSession::FlushQueue(std::uint64_t nowMs) {
    // In order: a command held back by its class holds back those after it, so the
    // server sees them as the user made them.
    while (!queue_.empty() && (state_ == State::Online || state_ == State::ServiceRoster)) {
        const Queued& head = queue_.front();
        const std::uint64_t delay =
            ratesKnown_ ? limiter_.DelayFor(head.command.family, head.command.subtype, nowMs) : 0;
        if (delay > 0) {
            queueWakeMs_ = nowMs + delay;
            return;
        }
        const std::uint32_t requestId = SendNow(head.command, nowMs);
        if (head.cookie) {
            // An error answer names the request id, and this map leads from it to the cookie and
            // then to the message.
            cookieOfRequest_[requestId] = *head.cookie;
        }
        queue_.pop_front();
    }
}

void OscarSession::Fail(NetworkEvent event) {
    // The connection closes and the state clears before the event is reported, so the library sees
    // an idle session.
    host_.Close();
    Reset();
    host_.Report(std::move(event));
}

void OscarSession::Reset() {
    // The identity, status, away text, sequence counters and keptMessagesSeen_ survive the reset;
    // everything tied to the ended connection is cleared.
    state_ = State::Idle;
    ticket_ = {};
    serverFamilies_.clear();
    stepDeadline_.reset();
    roster_ = ServerRosterBuilder();
    rosterChanges_ = RosterChanges();
    limiter_ = RateLimiter();
    ratesKnown_ = false;
    awaitingLifeSign_ = false;
    queue_.clear();
    messageOfCookie_.clear();
    cookieOfRequest_.clear();
    partsLeft_.clear();
    storeEdits_.clear();
    detailsAsked_.clear();
    ownBasic_ = {};
    storesAwaited_.clear();
    storeDeadlineMs_ = 0;
    storeRefused_ = false;
    // The password digest does not outlive the session, so each Connect has to supply it again.
    password_.fill(0);
}

}  // namespace protocol::oscar
