#include "oscar/oscar_session.h"

#include <algorithm>

#include "ContactFields.h"
#include "oscar/byte_writer.h"
#include "oscar/families.h"
#include "oscar/instant_messages.h"
#include "oscar/message_text.h"
#include "oscar/presence.h"
#include "platform/utf.h"

namespace protocol::oscar {

namespace {

// Request ids with the high bit set are the server's own.
constexpr std::uint32_t kRequestIdMask = 0x7FFFFFFF;
// Sequence numbers are kept below 0x8000, where every server accepts them.
constexpr std::uint16_t kSequenceMask = 0x7FFF;

}  // namespace

OscarSession::OscarSession(SessionHost& host, std::string serverHost, std::uint16_t serverPort)
    : host_(host),
      serverHost_(std::move(serverHost)),
      serverPort_(serverPort),
      random_(std::random_device{}()) {}

void OscarSession::Connect(const std::string& uin, const PasswordDigest& password,
                           ContactStatus status, std::uint64_t nowMs) {
    if (state_ != State::Idle) {
        return;
    }
    uin_ = uin;
    password_ = password;
    status_ = status;
    Expect(State::AuthConnecting, nowMs);
    host_.Open(serverHost_, serverPort_);
}

void OscarSession::Disconnect(std::uint64_t nowMs) {
    if (state_ == State::Idle) {
        return;
    }
    const bool wasOnline = state_ == State::Online;
    if (state_ != State::AuthConnecting && state_ != State::ServiceConnecting) {
        WriteFrame(FlapChannel::SignOff, {}, nowMs);
    }
    host_.Close();
    Reset();
    if (wasOnline) {
        host_.Report(network_event::LoggedOff{});
    }
}

void OscarSession::SetStatus(ContactStatus status, std::uint64_t nowMs) {
    status_ = status;
    if (state_ == State::Online) {
        Enqueue(SetStatusCommand(status), nowMs);
    }
}

void OscarSession::SendMessage(std::uint64_t id, const std::string& uin, const std::u16string& text,
                               std::uint64_t nowMs) {
    if (state_ != State::Online || !IsValidUin(platform::ToUtf16(uin))) {
        return;
    }
    const auto parts = SplitText(text, kMaxMessageUnits);
    partsLeft_[id] = static_cast<int>(parts.size());
    for (const auto& part : parts) {
        const MessageCookie cookie = random_();
        messageOfCookie_[cookie] = id;
        Enqueue(SendMessageCommand(cookie, uin, part), nowMs, cookie);
    }
}

void OscarSession::OnConnected(std::uint64_t nowMs) {
    decoder_ = FlapDecoder();
    sequence_ = static_cast<std::uint16_t>(random_() & kSequenceMask);
    if (state_ == State::AuthConnecting) {
        Expect(State::AuthHello, nowMs);
    } else if (state_ == State::ServiceConnecting) {
        Expect(State::ServiceHello, nowMs);
    }
}

void OscarSession::OnConnectionLost(std::uint64_t /*nowMs*/) {
    if (state_ != State::Idle) {
        Fail(network_event::ConnectionLost{});
    }
}

bool OscarSession::ReadsFrames() const {
    return state_ != State::Idle && state_ != State::AuthConnecting &&
           state_ != State::ServiceConnecting;
}

void OscarSession::OnBytes(Bytes bytes, std::uint64_t nowMs) {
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
    if (stepDeadline_ && nowMs >= *stepDeadline_) {
        // Not connected in time, or the server stopped answering the sign-on.
        Fail(network_event::ConnectionLost{});
        return;
    }
    FlushQueue(nowMs);
    if (state_ == State::Online && nowMs >= lastWriteMs_ + kKeepAliveMs) {
        WriteFrame(FlapChannel::KeepAlive, {}, nowMs);
    }
}

std::optional<std::uint64_t> OscarSession::NextDeadline() const {
    if (state_ == State::Idle) {
        return std::nullopt;
    }
    std::optional<std::uint64_t> next = stepDeadline_;
    const auto sooner = [&next](std::uint64_t at) { next = next ? std::min(*next, at) : at; };
    if (state_ == State::Online) {
        sooner(lastWriteMs_ + kKeepAliveMs);
    }
    if (!queue_.empty()) {
        sooner(queueWakeMs_);
    }
    return next;
}

void OscarSession::WriteFrame(FlapChannel channel, Bytes payload, std::uint64_t nowMs) {
    host_.Write(EncodeFlap(channel, sequence_, payload));
    sequence_ = static_cast<std::uint16_t>((sequence_ + 1) & kSequenceMask);
    lastWriteMs_ = nowMs;
}

std::uint32_t OscarSession::SendNow(const Command& command, std::uint64_t nowMs) {
    const std::uint32_t requestId = nextRequestId_;
    nextRequestId_ = (nextRequestId_ + 1) & kRequestIdMask;
    WriteFrame(FlapChannel::Data,
               EncodeSnac(command.family, command.subtype, requestId, command.data), nowMs);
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
            cookieOfRequest_[requestId] = *head.cookie;
        }
        queue_.pop_front();
    }
}

void OscarSession::Fail(NetworkEvent event) {
    host_.Close();
    Reset();
    host_.Report(std::move(event));
}

void OscarSession::Reset() {
    state_ = State::Idle;
    ticket_ = {};
    serverFamilies_.clear();
    stepDeadline_.reset();
    roster_ = ServerRosterBuilder();
    rosterChanges_ = RosterChanges();
    limiter_ = RateLimiter();
    ratesKnown_ = false;
    queue_.clear();
    messageOfCookie_.clear();
    cookieOfRequest_.clear();
    partsLeft_.clear();
    password_.fill(0);
}

}  // namespace protocol::oscar
