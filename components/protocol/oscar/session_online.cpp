// A signed-on session: presence, messages both ways, changes to the stored list, the
// server's rate notices and the messages it kept while the user was away.
#include "ContactFields.h"
#include "oscar/away_messages.h"
#include "oscar/families.h"
#include "oscar/instant_messages.h"
#include "oscar/offline_messages.h"
#include "oscar/oscar_session.h"
#include "oscar/presence.h"
#include "oscar/typing_notices.h"
#include "platform/utf.h"

namespace protocol::oscar {

namespace {

// One SNAC may carry several user-info blocks; each one that reads cleanly counts.
void ReportPresence(SessionHost& host, Bytes data, bool online) {
    ByteReader reader(data);
    while (!reader.AtEnd()) {
        const auto info = ReadUserInfo(reader);
        // Reading stops at the first block that does not read, but blocks already reported stay
        // reported.
        if (!info) {
            return;
        }
        // A UIN that ContactKeyOf rejects is skipped without ending the loop.
        if (auto key = ContactKeyOf(platform::ToUtf16(info->uin))) {
            host.Report(network_event::ContactStatusChanged{
                std::move(*key), online ? StatusOfWord(info->status) : ContactStatus::Offline});
        }
    }
}

}  // namespace

// Dispatches each SNAC received once online by family and subtype; subtypes not listed within a
// family are ignored.
void OscarSession::OnOnlineSnac(const Snac& snac, std::uint64_t nowMs) {
    // A command that does not read cleanly is skipped: the session goes on.
    switch (snac.family) {
        case family::kBuddy:
            if (snac.subtype == buddy::kOnline || snac.subtype == buddy::kOffline) {
                ReportPresence(host_, snac.data, snac.subtype == buddy::kOnline);
            }
            break;
        case family::kMessaging:
            if (snac.subtype == messaging::kReceive) {
                auto message = ParseReceivedMessage(snac.data);
                // A message is reported only when it parsed and its sender UIN gives a contact
                // key; either failure drops it without a report.
                if (auto sender =
                        message ? ContactKeyOf(platform::ToUtf16(message->uin)) : std::nullopt) {
                    host_.Report(
                        network_event::MessageReceived{std::move(*sender), std::move(message->text),
                                                       message->sentUnixTime, message->automatic});
                }
            } else if (snac.subtype == messaging::kServerAck) {
                // A server ack confirms one part of an outgoing message by its cookie.
                if (const auto cookie = ParseServerAck(snac.data)) {
                    OnMessageAck(*cookie);
                }
            } else if (snac.subtype == messaging::kTyping) {
                auto notice = ParseTypingNotice(snac.data);
                if (auto sender =
                        notice ? ContactKeyOf(platform::ToUtf16(notice->uin)) : std::nullopt) {
                    host_.Report(network_event::TypingChanged{std::move(*sender), notice->state});
                }
            } else if (snac.subtype == messaging::kError) {
                // Errors are matched by the SNAC request id rather than a cookie, so
                // OnMessageError finds the cookie through cookieOfRequest_.
                OnMessageError(snac.requestId, ParseMessageError(snac.data));
            }
            break;
        case family::kLocation:
            if (snac.subtype == location::kUserInfo) {
                auto away = ParseAwayTextReply(snac.data);
                if (auto contact =
                        away ? ContactKeyOf(platform::ToUtf16(away->uin)) : std::nullopt) {
                    host_.Report(
                        network_event::AwayTextArrived{std::move(*contact), std::move(away->text)});
                }
            }
            break;
        case family::kService:
            if (snac.subtype == service::kRateChange) {
                if (const auto changed = ParseRateChange(snac.data)) {
                    // The limiter's classes are updated from the server's notice, timed at nowMs.
                    limiter_.Update(*changed, nowMs);
                }
            }
            break;
        case family::kRoster:
            OnRosterSnac(snac, nowMs);
            break;
        case family::kIcqExtensions:
            if (snac.subtype == icq::kReply) {
                // Kept messages, the end of their delivery and details replies all arrive as this
                // one ICQ reply subtype.
                OnIcqReply(snac.data, nowMs);
            }
            break;
        default:
            break;
    }
}

// A message may go out in several parts, each with its own cookie. messageOfCookie_ maps a cookie
// to the message id, and partsLeft_ counts the parts not yet acknowledged. For example, with three
// parts the count goes 3, 2, 1, 0, and only the third ack reports MessageAccepted.
void OscarSession::OnMessageAck(std::uint64_t cookie) {
    // The request-id entry for this cookie is removed even when the cookie is unknown, so a later
    // error for that request finds nothing.
    std::erase_if(cookieOfRequest_, [cookie](const auto& entry) { return entry.second == cookie; });
    const auto part = messageOfCookie_.find(cookie);
    if (part == messageOfCookie_.end()) {
        return;
    }
    const std::uint64_t id = part->second;
    messageOfCookie_.erase(part);
    if (--partsLeft_[id] == 0) {
        partsLeft_.erase(id);
        host_.Report(network_event::MessageAccepted{id});
    }
}

// A refusal settles the whole message: the cookies of all its remaining parts are dropped, so
// later acks for them find nothing in OnMessageAck.
void OscarSession::OnMessageError(std::uint32_t requestId, RefusalReason reason) {
    // An error answers the request that carried the part (recipient offline on a server
    // that keeps nothing, unknown recipient ...): the whole message is not delivered.
    const auto request = cookieOfRequest_.find(requestId);
    if (request == cookieOfRequest_.end()) {
        return;
    }
    const auto part = messageOfCookie_.find(request->second);
    // Erased before the check below, so a request id is used at most once, even when its message
    // was already settled.
    cookieOfRequest_.erase(request);
    if (part == messageOfCookie_.end()) {
        return;
    }
    const std::uint64_t id = part->second;
    std::erase_if(messageOfCookie_, [id](const auto& entry) { return entry.second == id; });
    partsLeft_.erase(id);
    host_.Report(network_event::MessageRefused{id, reason});
}

void OscarSession::OnIcqReply(Bytes data, std::uint64_t nowMs) {
    const auto reply = ParseIcqReply(data);
    if (!reply) {
        return;
    }
    if (const auto* message = std::get_if<OfflineMessage>(&*reply)) {
        // A kept message is reported only when keptMessagesSeen_.Add returns true; Add judges it
        // by UIN, send time and text.
        if (keptMessagesSeen_.Add(message->uin, message->sentUnixTime, message->text)) {
            // Unlike live messages, the sender is the UIN converted straight to UTF-16, without
            // ContactKeyOf.
            host_.Report(network_event::MessageReceived{platform::ToUtf16(message->uin),
                                                        message->text, message->sentUnixTime});
        }
    } else if (auto* details = std::get_if<DetailsReply>(&*reply)) {
        OnDetailsReply(std::move(*details));
    } else if (const auto* done = std::get_if<OfflineMessagesDone>(&*reply)) {
        // When a batch ends, the delete is queued first, then the request for more if the server
        // said more are kept; each takes a fresh sequence.
        keptMessagesSeen_.EndDelivery();
        if (const auto own = UinNumber(uin_)) {
            Enqueue(DeleteOfflineMessages(*own, nextIcqSequence_++), nowMs);
            if (done->moreKept) {
                Enqueue(OfflineMessagesRequest(*own, nextIcqSequence_++), nowMs);
            }
        }
    }
}

}  // namespace protocol::oscar
