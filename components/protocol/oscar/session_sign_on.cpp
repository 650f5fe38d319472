// The sign-on of a session: authorization, the redirect to the main service and its set-up.
#include <algorithm>

#include "ContactFields.h"
#include "oscar/away_messages.h"
#include "oscar/families.h"
#include "oscar/instant_messages.h"
#include "oscar/offline_messages.h"
#include "oscar/oscar_session.h"
#include "oscar/presence.h"
#include "oscar/service_setup.h"
#include "platform/utf.h"

namespace protocol::oscar {

// Every sign-on step goes through here: it sets the state the next frame or SNAC must match and
// restarts the step deadline from now.
void OscarSession::Expect(State state, std::uint64_t nowMs) {
    state_ = state;
    stepDeadline_ = nowMs + kStepTimeoutMs;
}

void OscarSession::FailLogin(LoginRefusal refusal) {
    Fail(network_event::LoginFailed{refusal});
}

// Handles FLAP frames before the session is online: the server's opening frame on each connection,
// and sign-off frames.
void OscarSession::OnSignOnFrame(const FlapFrame& frame, std::uint64_t nowMs) {
    // While authorizing, a sign-off frame carries the login reply; at any later state it ends the
    // session.
    const bool authorizing =
        state_ == State::AuthHello || state_ == State::AuthKey || state_ == State::AuthReply;
    if (static_cast<FlapChannel>(frame.channel) == FlapChannel::SignOff) {
        if (!authorizing) {
            OnSignedOff(frame.payload, nowMs);
            return;
        }
        // Some authorization servers give their answer as a sign-off frame.
        const auto reply = ParseLoginReply(frame.payload);
        if (reply && std::holds_alternative<ServiceTicket>(*reply)) {
            ticket_ = std::get<ServiceTicket>(*reply);
            // The authorization connection is closed and the state set before Open, so whatever
            // the new connection does next finds ServiceConnecting.
            host_.Close();
            Expect(State::ServiceConnecting, nowMs);
            host_.Open(ticket_.host, ticket_.port);
        } else if (reply) {
            FailLogin(std::get<LoginRefusal>(*reply));
        } else {
            // An unreadable reply ends the attempt as a lost connection, not as a refused login.
            Fail(network_event::ConnectionLost{});
        }
        return;
    }
    // The server's first frame is answered with the hello; on the authorization connection the key
    // request follows at once.
    if (state_ == State::AuthHello) {
        WriteFrame(FlapChannel::SignOn, Hello());
        SendNow(KeyRequest(uin_), nowMs);
        Expect(State::AuthKey, nowMs);
    } else if (state_ == State::ServiceHello) {
        // On the main service the hello carries the ticket's cookie from the login reply.
        WriteFrame(FlapChannel::SignOn, HelloWithCookie(ticket_.cookie));
        Expect(State::ServiceFamilies, nowMs);
    }
}

void OscarSession::OnAuthSnac(const Snac& snac, std::uint64_t nowMs) {
    if (snac.family != family::kAuthorization) {
        return;
    }
    // The state check drops a key reply that arrives out of step.
    if (snac.subtype == auth::kKeyReply && state_ == State::AuthKey) {
        const auto key = ParseKeyReply(snac.data);
        if (!key) {
            Fail(network_event::ConnectionLost{});
            return;
        }
        // The key and the stored password digest make the challenge answer; the password text is
        // not sent.
        SendNow(LoginRequest(uin_, *key, password_), nowMs);
        Expect(State::AuthReply, nowMs);
    } else if (snac.subtype == auth::kLoginReply) {
        // Also the answer to the key request when the UIN is refused outright.
        const auto reply = ParseLoginReply(snac.data);
        if (!reply) {
            Fail(network_event::ConnectionLost{});
        } else if (std::holds_alternative<LoginRefusal>(*reply)) {
            FailLogin(std::get<LoginRefusal>(*reply));
        } else {
            ticket_ = std::get<ServiceTicket>(*reply);
            host_.Close();
            Expect(State::ServiceConnecting, nowMs);
            host_.Open(ticket_.host, ticket_.port);
        }
    }
}

// Runs the service set-up in order: families, versions, rates, then the stored list. Each reply is
// acted on only in its expected state, so repeated or out-of-order replies are ignored.
void OscarSession::OnSetupSnac(const Snac& snac, std::uint64_t nowMs) {
    if (snac.family == family::kService) {
        if (snac.subtype == service::kServerFamilies && state_ == State::ServiceFamilies) {
            auto families = ParseServerFamilies(snac.data);
            if (!families) {
                Fail(network_event::ConnectionLost{});
                return;
            }
            serverFamilies_ = std::move(*families);
            SendNow(VersionsRequest(), nowMs);
            Expect(State::ServiceVersions, nowMs);
        } else if (snac.subtype == service::kVersionsReply && state_ == State::ServiceVersions) {
            SendNow(RateRequest(), nowMs);
            Expect(State::ServiceRates, nowMs);
        } else if (snac.subtype == service::kRateInfo && state_ == State::ServiceRates) {
            const auto rates = ParseRateInfo(snac.data);
            if (!rates) {
                Fail(network_event::ConnectionLost{});
                return;
            }
            // The limiter is reset from the server's classes before anything is queued, and the
            // ack then names those same class ids.
            limiter_.Reset(*rates, nowMs);
            ratesKnown_ = true;
            Expect(State::ServiceRoster, nowMs);
            Enqueue(RateAck(limiter_.ClassIds()), nowMs);
            for (Command& request : RightsRequests()) {
                // Rights requests for families the server does not offer are dropped.
                EnqueueIfOffered(std::move(request), nowMs);
            }
            if (Offers(family::kRoster)) {
                Enqueue(RosterCheck(), nowMs);
            } else {
                // A server that stores no contact list: signed on with an empty one.
                FinishSetup(nowMs, false);
            }
        }
        return;
    }
    if (snac.family == family::kRoster && state_ == State::ServiceRoster) {
        if (snac.subtype == roster::kList) {
            // The list may span several SNACs; roster_ gathers them until one arrives without the
            // more-follows flag.
            if (!roster_.Add(snac.data)) {
                Fail(network_event::ConnectionLost{});
            } else if ((snac.flags & kSnacFlagMoreFollow) == 0) {
                FinishSetup(nowMs, true);
            }
        } else if (snac.subtype == roster::kUpToDate) {
            // The server says the list needs no resending; setup finishes with haveList true and
            // roster_ as it stands.
            FinishSetup(nowMs, true);
        } else if (snac.subtype == roster::kError) {
            // The server will not give the list now: the session goes on without it
            // rather than waiting for a list that does not come.
            FinishSetup(nowMs, false);
        }
    }
}

// The service family counts as offered even when it is absent from serverFamilies_.
bool OscarSession::Offers(std::uint16_t family) const {
    return family == family::kService || std::find(serverFamilies_.begin(), serverFamilies_.end(),
                                                   family) != serverFamilies_.end();
}

void OscarSession::EnqueueIfOffered(Command command, std::uint64_t nowMs) {
    if (Offers(command.family)) {
        Enqueue(std::move(command), nowMs);
    }
}

// State becomes Online and the step deadline is cleared, so no sign-on timeout fires after this.
void OscarSession::FinishSetup(std::uint64_t nowMs, bool haveList) {
    state_ = State::Online;
    stepDeadline_.reset();
    // Reported before anything else of the session, so presence and messages find the list.
    host_.Report(network_event::LoggedIn{roster_.Build()});
    // The built list becomes the base for later edits, and roster_ is replaced with a fresh
    // builder so the gathered parts are not kept.
    rosterChanges_ = RosterChanges(roster_);
    roster_ = ServerRosterBuilder();
    // Activation is sent only when the server gave or confirmed a list.
    if (haveList) {
        Enqueue(RosterActivate(), nowMs);
    }
    EnqueueIfOffered(SetCapabilities(), nowMs);
    EnqueueIfOffered(SetMessageParameters(), nowMs);
    Enqueue(SetStatusCommand(status_), nowMs);
    if (!awayText_.empty()) {
        EnqueueIfOffered(SetAwayTextCommand(awayText_), nowMs);
    }
    // Queued after the capability, status and away settings, so those go out first.
    Enqueue(ClientReady(), nowMs);
    if (const auto own = UinNumber(uin_)) {
        // Kept messages are asked for last; their replies come back as ICQ replies handled in
        // OnIcqReply.
        EnqueueIfOffered(OfflineMessagesRequest(*own, nextIcqSequence_++), nowMs);
    }
}

}  // namespace protocol::oscar
