// The wire side of the protocol library: one replaceable piece that speaks to the ICQ
// network, the simulated demo network or a real OSCAR server, with no change above it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ContactStatus.h"
#include "UserDetails.h"

namespace protocol {

struct Account {
    std::u16string uin;  // digits only
    std::u16string nickname;
    // "host:port" of an OSCAR server; empty for the built-in demo network.
    std::u16string server;
    // Keep the password (as its digest, in a file of its own) for the next logins.
    bool rememberPassword = false;
};

// The number a message to send carries from the outbox to the network and back in its
// news; never 0.
using MessageId = std::uint64_t;
// No message: the number of one that was not taken.
inline constexpr MessageId kNoMessageId = 0;

// What proves the account to an OSCAR server: the MD5 of the password, never the password
// itself. The demo network needs none.
using PasswordDigest = std::array<std::uint8_t, 16>;

// Whether a contact has let the user list them. Until they do, the network shows the user
// nothing of them (no presence).
enum class Authorisation {
    Granted,  // or never needed
    Awaited,  // asked for, not answered yet
    Denied,
};

struct RosterContact {
    std::u16string uin;  // digits only
    std::u16string name;
    std::u16string group;  // empty: in no group
    ContactStatus status = ContactStatus::Offline;
    Authorisation authorisation = Authorisation::Granted;
};

// A contact the user adds to the list stored on the server.
struct NewContact {
    std::u16string uin;
    std::u16string name;
    std::u16string group;
    // Sent with the request for authorisation when the contact needs one.
    std::u16string reason;
};

// The lists stored on the server beside the contacts that say who may reach the user and
// see them. A UIN may be on a list without being a contact.
enum class PrivacyList : std::uint8_t {
    Ignored,    // blocked: nothing of theirs reaches the user
    Visible,    // see the user even while the user is invisible
    Invisible,  // never see the user
};
inline constexpr PrivacyList kAllPrivacyLists[] = {PrivacyList::Ignored, PrivacyList::Visible,
                                                   PrivacyList::Invisible};

struct PrivacyEntry {
    std::u16string uin;
    PrivacyList list = PrivacyList::Ignored;
    friend bool operator==(const PrivacyEntry&, const PrivacyEntry&) = default;
};

struct Roster {
    std::vector<std::u16string> groups;  // display order
    std::vector<RosterContact> contacts;
    std::vector<PrivacyEntry> privacy{};
};

// Why the server did not take a message.
enum class RefusalReason : std::uint8_t {
    RecipientOffline,  // and the server keeps no messages for it
    Other,
};

// Whether someone is typing a message to the other side.
enum class TypingState : std::uint8_t {
    None,    // not typing (the text was sent or deleted)
    Paused,  // typed something and stopped for a while
    Typing,
};

// What the network reports.
namespace network_event {
struct LoggedIn {
    Roster roster;
};
enum class LoginRefusal {
    WrongPassword,  // also an unknown UIN
    RateLimited,    // too many logins lately: the server takes none for a while
    Other,
};
struct LoginFailed {
    LoginRefusal reason = LoginRefusal::Other;
};
struct LoggedOff {};
// Why a session ended that the user did not end.
enum class SessionEnd {
    LinkLost,           // the connection broke or the server went silent
    ServerClosing,      // the server is going down
    SignedOnElsewhere,  // the account signed on from another place, which signed this one off
};
// Also a login that could not reach its server.
struct ConnectionLost {
    SessionEnd cause = SessionEnd::LinkLost;
};
struct ContactStatusChanged {
    std::u16string uin;
    ContactStatus status;
};
struct ContactAdded {
    RosterContact contact;
};
struct ContactRenamed {
    std::u16string uin;
    std::u16string name;
};
struct ContactDeleted {
    std::u16string uin;
};
struct GroupAdded {
    std::u16string name;
};
// The contact is shown in another group now.
struct ContactMoved {
    std::u16string uin;
    std::u16string group;
};
struct GroupRenamed {
    std::u16string name;
    std::u16string newName;
};
struct GroupDeleted {
    std::u16string name;
};
// The server refused to store the contact in another group (one that would have to
// authorise the user again, ...): it stays where it was.
struct ContactNotMoved {
    std::u16string uin;
};
struct MessageReceived {
    std::u16string uin;
    std::u16string text;
    // When the sender sent it, in seconds since 1970 UTC, for a message that the server
    // kept while the user was away; 0 for one that arrives as it is sent.
    std::uint32_t sentUnixTime = 0;
    // The sender's client answered by itself (an away message), not the person.
    bool automatic = false;
};
// The server took the message of SendTextMessage with this id: it is delivered or kept
// for its offline recipient.
struct MessageAccepted {
    MessageId id;
};
// The server answered the message of SendTextMessage with this id with an error (its
// recipient cannot get it now): it was not delivered, and no acceptance will follow.
struct MessageRefused {
    MessageId id;
    RefusalReason reason = RefusalReason::Other;
};
// The away text of `uin` that RequestAwayText asked for; empty when it left none.
struct AwayTextArrived {
    std::u16string uin;
    std::u16string text;
};
// The details of `uin` that RequestDetails asked for; nullopt when the server has none.
struct DetailsArrived {
    std::u16string uin;
    std::optional<UserDetails> details;
};
// The server's answer to StoreOwnDetails.
struct OwnDetailsStored {
    bool stored = false;
};
// The contact `uin` is typing to the user, paused, or stopped.
struct TypingChanged {
    std::u16string uin;
    TypingState state = TypingState::None;
};
// A contact of the list answered the user's request for authorisation, or the stored list
// says it was answered.
struct AuthorisationChanged {
    std::u16string uin;
    Authorisation authorisation = Authorisation::Granted;
    std::u16string reason;  // the contact's words, for a denial; may be empty
};
// Someone asks the user for authorisation to list them.
struct AuthorisationRequested {
    std::u16string uin;
    std::u16string reason;
};
// Someone listed the user.
struct AddedByOther {
    std::u16string uin;
};
// The server refused to store a contact the user added (a full list, an unknown UIN ...).
struct ContactNotAdded {
    std::u16string uin;
};
// The server stored `uin` on `list` (`listed`), or took it off.
struct PrivacyChanged {
    PrivacyEntry entry;
    bool listed = true;
};
}  // namespace network_event

using NetworkEvent = std::variant<
    network_event::LoggedIn, network_event::LoginFailed, network_event::LoggedOff,
    network_event::ConnectionLost, network_event::ContactStatusChanged, network_event::ContactAdded,
    network_event::ContactRenamed, network_event::ContactDeleted, network_event::GroupAdded,
    network_event::MessageReceived, network_event::MessageAccepted, network_event::MessageRefused,
    network_event::TypingChanged, network_event::AwayTextArrived,
    network_event::AuthorisationChanged, network_event::AuthorisationRequested,
    network_event::AddedByOther, network_event::ContactNotAdded, network_event::ContactMoved,
    network_event::GroupRenamed, network_event::GroupDeleted, network_event::ContactNotMoved,
    network_event::PrivacyChanged, network_event::DetailsArrived, network_event::OwnDetailsStored>;

class Network {
  public:
    // Receives the network's events on whatever thread the network runs them; the library
    // hands them on to its user-interface thread.
    using EventSink = std::function<void(NetworkEvent)>;

    virtual ~Network() = default;
    // Set once, before any other call.
    virtual void SetEventSink(EventSink sink) = 0;
    virtual void Connect(const Account& account, const PasswordDigest& password,
                         ContactStatus status) = 0;
    virtual void Disconnect() = 0;
    virtual void SetStatus(ContactStatus status) = 0;
    // Reported as MessageAccepted{id} once the server took it, or MessageRefused{id} when it
    // answered with an error; a message the network could not hand over (not connected,
    // connection lost first) is never reported.
    virtual void SendTextMessage(MessageId id, const std::u16string& uin,
                                 const std::u16string& text) = 0;
    // An automatic answer to `uin`, marked as one for its recipient and never kept for
    // later; reported as SendTextMessage is.
    virtual void SendAutomaticAnswer(MessageId /*id*/, const std::u16string& /*uin*/,
                                     const std::u16string& /*text*/) {}
    // Leaves `text` for those who ask for the user's away message, from now on and at the
    // next logins; empty: none.
    virtual void SetAwayText(const std::u16string& /*text*/) {}
    // Tells `uin` whether the user is typing to it; nothing while not connected.
    virtual void SendTyping(const std::u16string& /*uin*/, TypingState /*state*/) {}
    // Asks for the away text of `uin`, answered as AwayTextArrived; nothing while not
    // connected.
    virtual void RequestAwayText(const std::u16string& /*uin*/) {}
    // Asks for the details the server holds of `uin` (a contact's or the user's own),
    // answered as DetailsArrived; nothing while not connected.
    virtual void RequestDetails(const std::u16string& /*uin*/) {}
    // Stores the user's own nickname, names, e-mail, city and words about themself with
    // the server (the other fields stay as the server holds them); answered as
    // OwnDetailsStored; nothing while not connected.
    virtual void StoreOwnDetails(const UserDetails& /*details*/) {}
    // Returns once the answers that the network gives at once to the calls made so far have
    // reached the sink. Only a network that answers at once (the demo network) has any.
    virtual void Settle() {}
    // Stores `contact` in the list on the server and, when the contact wants to be asked,
    // asks with its reason. Reported as ContactAdded (awaiting authorisation when it was
    // asked for) or ContactNotAdded.
    virtual void AddContact(const NewContact& /*contact*/) {}
    // Takes the contact out of the list on the server; reported as ContactDeleted.
    virtual void RemoveContact(const std::u16string& /*uin*/) {}
    // Stores the contact's new name on the server; reported as ContactRenamed.
    virtual void SetContactName(const std::u16string& /*uin*/, const std::u16string& /*name*/) {}
    // Stores the contact in the group `group` (made when the list has none of that name);
    // reported as ContactMoved or ContactNotMoved.
    virtual void MoveContact(const std::u16string& /*uin*/, const std::u16string& /*group*/) {}
    // A group with no contacts yet; reported as GroupAdded.
    virtual void CreateGroup(const std::u16string& /*name*/) {}
    // Reported as GroupRenamed.
    virtual void RenameGroup(const std::u16string& /*name*/, const std::u16string& /*newName*/) {}
    // Takes an empty group out of the list; a group that holds contacts stays. Reported as
    // GroupDeleted.
    virtual void RemoveGroup(const std::u16string& /*name*/) {}
    // Puts `entry.uin` on `entry.list` on the server (`listed`) or takes it off; reported as
    // PrivacyChanged.
    virtual void SetPrivacy(const PrivacyEntry& /*entry*/, bool /*listed*/) {}
    // Answers the authorisation request of `uin`.
    virtual void AnswerAuthorisation(const std::u16string& /*uin*/, bool /*grant*/,
                                     const std::u16string& /*reason*/) {}
    // Whether the sink may keep the network's thread waiting until the program has caught up
    // with its news. Not for a network whose Settle waits for that thread.
    virtual bool MayBeHeldBack() const { return true; }
};

}  // namespace protocol
