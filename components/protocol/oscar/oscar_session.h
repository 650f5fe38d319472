// One ICQ session over OSCAR, as a state machine without sockets or clocks of its own: the
// network layer (oscar_network.h) hands it what happened and the time, and it answers
// through its host with connections to open, bytes to write and events for the library.
// This keeps every step of the protocol testable byte for byte.
//
// A session signs on at the authorization server (challenge and MD5 answer), follows the
// redirect to the main service with its cookie, sets the service up (versions, rate
// limits, rights, the server-stored contact list, capabilities, status, client ready),
// fetches the messages kept while the user was away, and then carries presence and
// messages both ways, within the server's rate limits, with keepalive frames.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Network.h"
#include "oscar/command.h"
#include "oscar/flap.h"
#include "oscar/instant_messages.h"
#include "oscar/kept_messages_seen.h"
#include "oscar/rate_limiter.h"
#include "oscar/roster_changes.h"
#include "oscar/server_roster.h"
#include "oscar/sign_on.h"
#include "oscar/snac.h"
#include "oscar/user_details.h"

namespace protocol::oscar {

// No answer the session waits for may take longer than this.
inline constexpr std::uint64_t kStepTimeoutMs = 20000;
// After this long without a word from the server the session asks it for one (a request
// every server answers), which also keeps the connection's path open; a server that does
// not answer within kStepTimeoutMs is gone.
inline constexpr std::uint64_t kKeepAliveMs = 60000;
// A server that signs the session off without a reason is asked again this much later
// whether it still takes connections: a server going down no longer does, while one that
// signed the session off for a login from another place does.
inline constexpr std::uint64_t kSignOffProbeDelayMs = 1500;

class SessionHost {
  public:
    virtual ~SessionHost() = default;
    // Closes the current connection, if any, and starts a new one; the outcome comes back
    // as OnConnected or OnConnectionLost.
    virtual void Open(const std::string& host, std::uint16_t port) = 0;
    virtual void Write(std::vector<std::uint8_t> bytes) = 0;
    virtual void Close() = 0;
    virtual void Report(NetworkEvent event) = 0;
};

class OscarSession {
  public:
    OscarSession(SessionHost& host, std::string serverHost, std::uint16_t serverPort);

    // From the library. `uin` must be a valid UIN.
    void Connect(const std::string& uin, const PasswordDigest& password, ContactStatus status,
                 std::uint64_t nowMs);
    void Disconnect(std::uint64_t nowMs);
    void SetStatus(ContactStatus status, std::uint64_t nowMs);
    // Reported as MessageAccepted once the server took every part; ignored when offline.
    void SendMessage(std::uint64_t id, const std::string& uin, const std::u16string& text,
                     std::uint64_t nowMs, MessageKind kind = MessageKind::Written);
    // Left with the server now when online and it differs from the one left, and at every
    // sign-on after; empty: none.
    void SetAwayText(std::u16string text, std::uint64_t nowMs);
    // Ignored when offline.
    void SendTyping(const std::string& uin, TypingState state, std::uint64_t nowMs);
    // Reported as AwayTextArrived; ignored when offline.
    void RequestAwayText(const std::string& uin, std::uint64_t nowMs);
    // Reported as DetailsArrived once the last part of the answer came, or kStepTimeoutMs
    // passed (with what came by then), or at once as nothing held when the server has no ICQ
    // service; ignored when offline. `uin` must be a valid UIN.
    void RequestDetails(const std::string& uin, std::uint64_t nowMs);
    // The edited fields over the basic part last read of the user's own details, and the
    // words about themself; reported as OwnDetailsStored once the server answered both, as
    // not stored when it did not within kStepTimeoutMs or has no ICQ service. Ignored when
    // offline.
    void StoreOwnDetails(const UserDetails& details, std::uint64_t nowMs);
    // Stores the contact in the list on the server and asks for authorisation when the
    // server says the contact wants it; reported as ContactAdded or ContactNotAdded.
    // `contact.uin` must be a contact's key. Ignored when offline.
    void AddContact(const NewContact& contact, std::uint64_t nowMs);
    // Every item that lists the contact is deleted; reported as ContactDeleted.
    void RemoveContact(const std::u16string& uin, std::uint64_t nowMs);
    // Every item that lists the contact gets the name; reported as ContactRenamed.
    void SetContactName(const std::u16string& uin, const std::u16string& name, std::uint64_t nowMs);
    // The contact's item is stored again in the group (made when missing), and only once the
    // server took it is the old one deleted; reported as ContactMoved, or ContactNotMoved
    // when the server refuses the new item.
    void MoveContact(const std::u16string& uin, const std::u16string& group, std::uint64_t nowMs);
    // Reported as GroupAdded; nothing when the list has a group of that name.
    void CreateGroup(const std::u16string& name, std::uint64_t nowMs);
    // Reported as GroupRenamed; nothing when the list has a group of the new name.
    void RenameGroup(const std::u16string& name, const std::u16string& newName,
                     std::uint64_t nowMs);
    // Only an empty group is deleted; reported as GroupDeleted.
    void RemoveGroup(const std::u16string& name, std::uint64_t nowMs);
    // Stores the UIN on the list or deletes every item that puts it there; reported as
    // PrivacyChanged. Ignored when offline.
    void SetPrivacy(const PrivacyEntry& entry, bool listed, std::uint64_t nowMs);
    // `uin` must be a valid UIN. Ignored when offline.
    void AnswerAuthorisation(const std::string& uin, bool grant, const std::u16string& reason,
                             std::uint64_t nowMs);

    // From the connection.
    void OnConnected(std::uint64_t nowMs);
    void OnConnectionLost(std::uint64_t nowMs);
    void OnBytes(Bytes bytes, std::uint64_t nowMs);
    // From the clock: call at NextDeadline() or later.
    void OnTimer(std::uint64_t nowMs);
    std::optional<std::uint64_t> NextDeadline() const;

    bool Online() const { return state_ == State::Online; }

  private:
    enum class State {
        Idle,
        AuthConnecting,
        AuthHello,
        AuthKey,
        AuthReply,
        ServiceConnecting,
        ServiceHello,
        ServiceFamilies,
        ServiceVersions,
        ServiceRates,
        ServiceRoster,
        Online,
        // Signed off without a reason: waiting to see whether the server still takes
        // connections.
        ProbeWaiting,
        ProbeConnecting,
    };

    // Frames and commands.
    // Whether the connection's bytes are the session's to read: not while it has none, or
    // while it waits for a new one to open.
    bool ReadsFrames() const;
    // Past the authorization server: on the main service or after it.
    bool IsServiceState() const;
    // When the server, quiet since the last read, is asked for a word, or (once asked) is
    // given up.
    std::uint64_t LifeSignDeadline() const;
    void OnFrame(const FlapFrame& frame, std::uint64_t nowMs);
    void OnSnac(const Snac& snac, std::uint64_t nowMs);
    void WriteFrame(FlapChannel channel, Bytes payload);
    // Sends at once, outside the rate limits (the sign-on, before they are known).
    std::uint32_t SendNow(const Command& command, std::uint64_t nowMs);
    // Queues behind earlier commands and sends as the rate limits allow. A part of a
    // message gives its cookie, so that an error answer finds the message.
    void Enqueue(Command command, std::uint64_t nowMs,
                 std::optional<MessageCookie> cookie = std::nullopt);
    void FlushQueue(std::uint64_t nowMs);

    // The sign-on steps, one per answer awaited (session_sign_on.cpp).
    void Expect(State state, std::uint64_t nowMs);
    void OnSignOnFrame(const FlapFrame& frame, std::uint64_t nowMs);
    void OnAuthSnac(const Snac& snac, std::uint64_t nowMs);
    void OnSetupSnac(const Snac& snac, std::uint64_t nowMs);
    // `haveList`: the server sent its stored list (or said the client's is current).
    void FinishSetup(std::uint64_t nowMs, bool haveList);
    // The families of the main service (SNAC(01,03)); servers without the stored list or
    // the ICQ extensions are spoken to without them.
    bool Offers(std::uint16_t family) const;
    void EnqueueIfOffered(Command command, std::uint64_t nowMs);
    void FailLogin(LoginRefusal refusal);

    // Online (session_online.cpp).
    void OnOnlineSnac(const Snac& snac, std::uint64_t nowMs);
    void OnMessageAck(std::uint64_t cookie);
    void OnMessageError(std::uint32_t requestId, RefusalReason reason);
    void OnIcqReply(Bytes data, std::uint64_t nowMs);
    // Details asked for and stored (session_details.cpp).
    void OnDetailsReply(DetailsReply reply);
    // Answers that did not come in time end with what arrived of them.
    void ExpireDetails(std::uint64_t nowMs);
    std::optional<std::uint64_t> DetailsDeadline() const;

    // The stored list's changes and authorisation (session_contacts.cpp).
    void OnRosterSnac(const Snac& snac, std::uint64_t nowMs);
    // Sends an insert (13,08) or an update (13,09) of one item; the server's status for it
    // comes back in order with those of the edits before it.
    void SendStoreEdit(std::uint16_t subtype, const StoredItem& item, std::u16string reason,
                       std::uint64_t nowMs);
    void OnStoreStatus(std::optional<std::uint16_t> status, std::uint64_t nowMs);
    std::uint16_t FreeItemId();
    std::uint16_t FreeGroupId();
    // Sends a new group that will hold `firstMember` (0: none yet), and the root that
    // orders it; returns its id.
    std::uint16_t SendNewGroup(const std::u16string& name, std::uint16_t firstMember,
                               std::uint64_t nowMs);
    void ReportAll(std::vector<NetworkEvent> events);
    // Stores the privacy mode under which the invisible list applies, unless the stored one
    // is that already (session_privacy.cpp).
    void ApplyInvisibleList(std::uint64_t nowMs);

    // The server ended the session (a sign-off frame, perhaps cut short by the close).
    void OnSignedOff(Bytes reasonTlvs, std::uint64_t nowMs);
    void OnProbeTimer(std::uint64_t nowMs);
    void OnOnlineTimer(std::uint64_t nowMs);
    // Ends the session and reports `event` (LoginFailed or ConnectionLost).
    void Fail(NetworkEvent event);
    void Reset();

    SessionHost& host_;
    const std::string serverHost_;
    const std::uint16_t serverPort_;
    std::mt19937_64 random_;

    State state_ = State::Idle;
    std::string uin_;
    PasswordDigest password_{};
    ContactStatus status_ = ContactStatus::Online;
    std::u16string awayText_;
    ServiceTicket ticket_;

    FlapDecoder decoder_;
    std::uint16_t sequence_ = 0;
    std::uint32_t nextRequestId_ = 1;
    std::uint16_t nextIcqSequence_ = 1;
    std::optional<std::uint64_t> stepDeadline_;
    std::uint64_t lastReadMs_ = 0;
    bool awaitingLifeSign_ = false;

    std::vector<std::uint16_t> serverFamilies_;
    ServerRosterBuilder roster_;
    RosterChanges rosterChanges_;  // once signed on
    struct StoreEdit {
        std::uint16_t subtype = 0;
        StoredItem item;
        std::u16string reason;  // for a contact that may want to be asked
        // A moved contact's old item, deleted once the insert in its new group is stored.
        std::optional<StoredItem> replaces;
    };
    // Edits of the stored list sent and not answered yet, oldest first: the server answers
    // them in the order it received them.
    std::deque<StoreEdit> storeEdits_;
    RateLimiter limiter_;
    bool ratesKnown_ = false;
    struct Queued {
        Command command;
        std::optional<MessageCookie> cookie;
    };
    std::deque<Queued> queue_;
    std::uint64_t queueWakeMs_ = 0;  // when the head of a held-back queue may go
    // Parts of sent messages the server has not acknowledged yet.
    std::map<MessageCookie, std::uint64_t> messageOfCookie_;
    std::map<std::uint32_t, MessageCookie> cookieOfRequest_;
    std::map<std::uint64_t, int> partsLeft_;
    // Requests for details not fully answered yet, by their ICQ sequence number.
    struct DetailsAsked {
        std::string uin;
        UserDetails details;
        std::uint64_t deadlineMs = 0;  // when what arrived of the answer has to do
        bool answered = false;         // some part of it arrived
    };
    std::map<std::uint16_t, DetailsAsked> detailsAsked_;
    // The basic part of the user's own details as last read: storing keeps what the user
    // does not edit.
    BasicDetails ownBasic_;
    // The parts of the user's own details sent to be stored and not answered yet.
    std::set<std::uint16_t> storesAwaited_;
    std::uint64_t storeDeadlineMs_ = 0;
    bool storeRefused_ = false;
    // Outlives the sessions: the next login's delivery is checked against this one's.
    KeptMessagesSeen keptMessagesSeen_;
};

}  // namespace protocol::oscar
