// A stand-in for the ICQ servers: a roster and contacts that come online, greet, answer and
// change, all in the actions of the network's scheduler (one at a time, on its thread or a
// settling caller's) and on the platform clock. Its initial state comes from the network file
// in the device (see NetworkFile.h); scripts and tests drive the rest through the "other side"
// operations below.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Network.h"
#include "NetworkFile.h"
#include "NetworkScheduler.h"

namespace protocol {

// Makes the simulated network, with the program folder's network file, the network of the
// accounts without a server.
void UseAsDemoNetwork();

// Where the program looks for the network file.
inline constexpr char16_t kNetworkFileName[] = u"simulated_network.txt";
// The list as the user left it, beside the network file (see NetworkFile.h).
inline constexpr char16_t kRosterFileName[] = u"simulated_roster.txt";

class SimulatedNetwork : public Network {
  public:
    // Reads kNetworkFileName in the program folder at the first login.
    SimulatedNetwork() = default;
    // `networkFile` is a device path; it is read at the first login.
    explicit SimulatedNetwork(std::u16string networkFile);

    void SetEventSink(EventSink sink) override;
    void Connect(const Account& account, const PasswordDigest& password,
                 ContactStatus status) override;
    void Disconnect() override;
    void SetStatus(ContactStatus status) override;
    void SendTextMessage(std::uint64_t id, const std::u16string& uin,
                         const std::u16string& text) override;
    // Taken like the user's messages; the network remembers it as a message to `uin`.
    void SendAutomaticAnswer(MessageId id, const std::u16string& uin,
                             const std::u16string& text) override;
    void SetAwayText(const std::u16string& text) override;
    // A contact with an echo line types back as the user types.
    void SendTyping(const std::u16string& uin, TypingState state) override;
    void RequestAwayText(const std::u16string& uin) override;
    // A listed contact's details start as its name, as nickname and as first and last
    // name; scripts set the rest. The user's own start with the account's nickname.
    void RequestDetails(const std::u16string& uin) override;
    void StoreOwnDetails(const UserDetails& details) override;
    // Every contact the user adds waits for authorisation until a script grants or denies.
    void AddContact(const NewContact& contact) override;
    void AnswerAuthorisation(const std::u16string& uin, bool grant,
                             const std::u16string& reason) override;
    void RemoveContact(const std::u16string& uin) override;
    void SetContactName(const std::u16string& uin, const std::u16string& name) override;
    void MoveContact(const std::u16string& uin, const std::u16string& group) override;
    void CreateGroup(const std::u16string& name) override;
    void RenameGroup(const std::u16string& name, const std::u16string& newName) override;
    void RemoveGroup(const std::u16string& name) override;
    // Stored while connected; like a server that leaves blocking to its clients, the network
    // still passes on what a blocked UIN sends.
    void SetPrivacy(const PrivacyEntry& entry, bool listed) override;

    // The other side. Thread-safe; each takes effect in a scheduler action. What changes
    // the list is kept in the roster file, as a server keeps it.
    void FailNextLogin();
    void DropConnection();
    void SetContactStatus(const std::u16string& uin, ContactStatus status);
    void AddContact(RosterContact contact);
    void RenameContact(const std::u16string& uin, const std::u16string& name);
    void DeleteContact(const std::u16string& uin);
    void AddGroup(const std::u16string& name);
    void DeliverMessage(const std::u16string& uin, const std::u16string& text);
    // From now on the server answers the user's messages only when told: AcknowledgeHeld
    // takes every message held so far, RefuseHeld turns them all away; both end the holding.
    void SetContactTyping(const std::u16string& uin, TypingState state);
    // The contact goes away, leaving `text` for those who ask; from then on it answers the
    // first message the user writes it with that text, automatically.
    void SetContactAway(const std::u16string& uin, const std::u16string& text);
    // One field of what the server holds of `uin` (a contact, anybody, or the user); with
    // `field` null, the server holds nothing of `uin` from now on.
    void SetDetails(const std::u16string& uin, std::u16string UserDetails::*field,
                    const std::u16string& text);
    void HoldAcknowledgements();
    void AcknowledgeHeld();
    void RefuseHeld(RefusalReason reason);
    // The contact answers the user's request for authorisation; nothing when none waits.
    void AnswerRequest(const std::u16string& uin, bool grant, const std::u16string& reason);
    // Someone asks the user for authorisation, or tells the user they were added.
    void AskUser(const std::u16string& uin, const std::u16string& reason);
    void AddUser(const std::u16string& uin);
    // Another client of the account changes a privacy list.
    void ChangePrivacy(const PrivacyEntry& entry, bool listed);

    // Returns once every action due by now has run and its events have been handed on.
    void Settle() override { scheduler_.Settle(); }
    // Settle runs the scheduler's actions or waits for them, and they must never wait for
    // the program.
    bool MayBeHeldBack() const override { return false; }

    // What the network received from the user while connected: true, and the record is
    // forgotten, when a message to `uin` with exactly `text` arrived and was not taken yet
    // (the oldest such one is taken). Call Settle first to see everything sent by now.
    bool TakeSentMessage(const std::u16string& uin, const std::u16string& text);
    // Every message received and not taken, oldest first, as "UIN: TEXT".
    std::vector<std::u16string> SentMessages() const;
    // The away message the user leaves now; empty when none.
    std::u16string UserAwayText() const;
    // What the user last told `uin` of their typing while connected (None when nothing).
    TypingState TypingSentTo(const std::u16string& uin) const;
    // What the server holds of the user now.
    UserDetails OwnDetails() const;
    // The user's answers to requests, oldest first, as "UIN grant" or "UIN deny"; taken
    // like messages.
    bool TakeAnswer(const std::u16string& uin, bool grant);
    std::vector<std::u16string> Answers() const;
    // The privacy lists `uin` is on now, in the order of kAllPrivacyLists.
    std::vector<PrivacyList> ListsOf(const std::u16string& uin);

  private:
    // Everything below runs in the scheduler's actions only.
    void LoadFileOnce();
    // The roster file, if it was made from the network file as it is now.
    void LoadSavedRoster(const std::string& networkText);
    // Writes the roster file after a change of the list; the old one stays if that fails.
    void SaveRoster();
    std::u16string RosterFile() const;
    void Emit(NetworkEvent event);
    RosterContact* Find(const std::u16string& uin);
    // Appends to the roster and to the index Find uses.
    void AppendContact(RosterContact contact);
    void IndexRoster();
    // False when the roster has the group already.
    bool AddGroupIfMissing(const std::u16string& name);
    // Puts the entry on its list or takes it off, keeps that and reports it; nothing when
    // the list is so already.
    void StorePrivacy(const PrivacyEntry& entry, bool listed);
    // What the server holds of `uin`; nullopt when nothing.
    std::optional<UserDetails> DetailsOf(const std::u16string& uin);
    // Answers every held message with `answer` and ends the holding.
    void AnswerHeld(const std::function<NetworkEvent(MessageId)>& answer);
    // Takes the user's message to `uin` as the server does, held or acknowledged.
    void TakeMessage(MessageId id, const std::u16string& uin, const std::u16string& text);
    // Runs `action` after `delayMs` if the session that scheduled it is still connected.
    void InSession(std::uint32_t delayMs, std::function<void()> action);

    std::u16string networkFile_;  // empty: the program folder's
    EventSink sink_;
    bool loaded_ = false;
    NetworkFile file_;
    std::string networkStamp_;
    // Each uin's position in file_.roster.contacts (the first, should one appear twice): a
    // contact event at tens of thousands of contacts looks its contact up here.
    std::unordered_map<std::u16string, std::size_t> contactAt_;
    bool connected_ = false;
    bool failNextLogin_ = false;
    bool holdAcknowledgements_ = false;
    std::vector<MessageId> heldMessages_;  // of this session, oldest first
    std::uint64_t session_ = 0;
    // Filled in the scheduler's actions, read by scripts on their thread.
    mutable std::mutex sentMutex_;
    std::vector<std::pair<std::u16string, std::u16string>> sent_;
    std::map<std::u16string, TypingState> typingSent_;
    std::map<std::u16string, std::u16string> awayTexts_;  // the scheduler's actions only
    // The contacts away that have answered the user automatically since they went away.
    std::set<std::u16string> answeredUser_;  // the scheduler's actions only
    std::u16string userAwayText_;            // under sentMutex_
    // What the server holds of accounts other than the roster's first guesses (null: of
    // an account it holds nothing of); the scheduler's actions only.
    std::map<std::u16string, std::optional<UserDetails>> details_;
    std::u16string ownUin_;   // the scheduler's actions only
    UserDetails ownDetails_;  // under sentMutex_
    std::vector<std::pair<std::u16string, bool>> answers_;
    // Declared last: its thread stops before the state above goes away.
    NetworkScheduler scheduler_;
};

}  // namespace protocol
