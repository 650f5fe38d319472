// The ICQ protocol object. The program creates one, with its event handler, the message
// queue of its user-interface loop and its application context; every event then reaches
// the handler on that loop's thread. Behind it, one replaceable network (Network.h) does the
// talking: the built-in demo network, or an OSCAR server when the account names one.
// Messages the user sends wait in an outbox (Outbox.h) until a server has taken them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AccountPreferences.h"
#include "AuthorisationQueue.h"
#include "AutomaticAnswers.h"
#include "CContactList.h"
#include "CMenuInfo.h"
#include "CString.h"
#include "CTLVCol.h"
#include "ConnectionEvent.h"
#include "ContactStatus.h"
#include "EventBacklog.h"
#include "Network.h"
#include "Notice.h"
#include "Outbox.h"
#include "PrivacyLists.h"
#include "Reconnection.h"
#include "win32/types.h"

class CAppContext;
class CCLGroup;
class CCLItem;
class CDrawInfo;
class CMessageQueue;
class CProtocolEventHandler;

namespace protocol {
class ContactListModel;
}  // namespace protocol

class CREDAzezovev {
  public:
    // Speaks to the network of the account's server: the demo network (whose file is read
    // from the program folder) or an OSCAR server.
    CREDAzezovev(CProtocolEventHandler* handler, CMessageQueue* queue, CAppContext* context);
    // Always speaks through `network`, whatever the account's server.
    CREDAzezovev(CProtocolEventHandler* handler, CMessageQueue* queue, CAppContext* context,
                 std::unique_ptr<protocol::Network> network);
    virtual ~CREDAzezovev();
    CREDAzezovev(const CREDAzezovev&) = delete;
    CREDAzezovev& operator=(const CREDAzezovev&) = delete;

    // The account (UIN, nickname, server, whether to remember the password) and the status
    // to connect with; an empty or damaged collection gives the default account. No secret
    // is kept in it. "--account UIN@HOST:PORT" on the command line replaces the account for
    // this run. At start-up this connects by itself when the last run ended connected, or
    // nothing is stored yet (the first start), and no password has to be asked for (the demo
    // network, or one remembered for the account).
    virtual void SetPreferences(const CTLVCol& preferences);
    virtual CTLVCol GetPreferences();
    virtual unsigned char GetProtocolID();
    // The "ICQ" submenu: connect or disconnect, the status submenu, the user's away message,
    // the account dialog and the account's details.
    virtual CMenuInfo GetMenu();
    // Every status, the current one checked.
    virtual CMenuInfo GetStatusMenu();
    // Connect with the last chosen status, asking for the password when the account's
    // server needs one that is not known; the answer arrives as OnLogin. Returns 1 if a
    // connection was started. While connecting again by itself, the attempt is made at once.
    virtual int Login();
    // Also ends connecting again by itself.
    virtual int Logoff();
    // Online while offline logs in, Offline logs off, anything else changes the status. An
    // away status leaves the user's away message with the server, any other takes it back.
    virtual int SetStatus(ContactStatus status);
    // The user's own status icon (16 x 16 at the rectangle's top left), for the toolbar.
    virtual void DrawStatusIcon(CDrawInfo* info);
    // Offline also while a connection is being made.
    virtual ContactStatus GetStatus();
    virtual const CContactList& GetContactList();
    // The account's nickname, shown on the user's own messages.
    virtual CString GetOwnLabel();

    CString GetOwnUin() const { return CString(CurrentAccount().uin); }

    // Used by the library's own items.
    CMenuInfo GetContactMenu();
    CMenuInfo GetGroupMenu();
    // The status menu's choice: SetStatus, but an away status asks for the away message
    // first when the user wants to be asked; cancelling keeps the status as it was.
    int ChooseStatus(ContactStatus status);
    // The user's away message and whether to be asked for it, changed in a dialog; left
    // with the server at once while away.
    void EditAwayText();
    // Kept in the outbox until the server takes it; while offline the user is told once
    // that it will be sent after the next login. Returns the number that the notices about
    // the message carry, or kNoMessageId when `contact` is not one of this protocol's
    // contacts or the outbox cannot keep the message (too long, or the file cannot be
    // written; the user is told): then it is not sent.
    protocol::MessageId SendTextMessageTo(CCLItem* contact, const CString& text);
    // Tells `contact` whether the user is typing to it, while connected.
    void SendTyping(CCLItem* contact, protocol::TypingState state);
    // Asks for `contact`'s away message, shown in a box when it arrives; while connected.
    void RequestAwayText(CCLItem* contact);
    // The row menu's details: what the list knows of `contact` and, while connected, what
    // the server holds, shown once it arrives.
    void ShowContactDetails(CCLItem* contact);
    // The menu's details of the user: the account and, while connected, what the server
    // holds, which the user may edit and store there.
    void ShowOwnDetails();
    // For the contact details command: true if `row` is one of this protocol's contacts.
    bool IsOwnContact(const CItemInterface* row) const;
    HWND MainWindow() const;
    // The account dialog of the menu.
    void EditAccount();
    // The add-contact dialog of the menu, while connected; the contact joins the list as
    // the server stores it.
    void AddContactByUin();
    // The requests for authorisation and "you were added" notices that wait, answered in a
    // list one by one or all at once.
    void ReviewRequests();
    const protocol::AuthorisationQueue& WaitingRequests() const { return requests_; }
    // The row menu's renaming and removing, while connected; the list follows the server.
    void RenameContact(CCLItem* contact);
    void RemoveContact(CCLItem* contact);
    // The row menu's moving to a group chosen from a list, while connected.
    void MoveContact(CCLItem* contact);
    // Groups, while connected: the protocol menu's list of every group (also those that
    // hold no contacts, which the contact list does not show) makes, renames and removes
    // them; the group row's menu renames and removes its group. Only an empty group is
    // removed; the user is told so otherwise.
    void ManageGroups();
    void CreateGroup();
    void RenameGroup(CCLGroup* group);
    void RemoveGroup(CCLGroup* group);
    // The row menu's items that put `contact` on a privacy list or take it off, each saying
    // which it does; while connected.
    void AddPrivacyItems(CMenuInfo& menu, CCLItem& contact) const;
    // Stored on the server while connected; the lists follow the server's news. Putting a
    // contact on the visible list takes it off the invisible one, and the other way round.
    void SetPrivacy(CCLItem* contact, protocol::PrivacyList list, bool listed);
    const protocol::PrivacyLists& Privacy() const { return privacy_; }
    // The protocol menu's list of every privacy list, while connected: it takes UINs off
    // their lists and blocks numbers that are no contacts, and shows the lists as the server
    // changes them.
    void ReviewPrivacy();
    // True if `row` is one of this protocol's groups.
    bool IsOwnGroup(const CItemInterface* row) const;
    // Online, and not connecting.
    bool Connected() const { return status_ != ContactStatus::Offline; }
    // The account in use: the command line's for this run, else the stored one.
    const protocol::Account& CurrentAccount() const;

    // Receives the news that the event handler has no operation for; null: nobody listens.
    void SetNoticeReceiver(protocol::NoticeReceiver* receiver) { noticeReceiver_ = receiver; }

    // The network this object speaks through now; another one after the server changed.
    protocol::Network* GetNetwork() const { return network_.get(); }

  private:
    struct PendingDelete {
        std::unique_ptr<CCLItem> contact;
        HANDLE semaphore;
    };

    // Runs `task` on the loop's thread, unless this object is gone by then.
    void Deliver(std::function<void()> task);
    // Speaks to the network of `account`'s server from now on, unless it already does or
    // the network is fixed. Only while offline.
    void UseNetworkFor(const protocol::Account& account);
    void Attach(std::unique_ptr<protocol::Network> network);
    // The password of an account on an OSCAR server: given for this run, remembered, or
    // (with `mayAsk`) asked for; nullopt when none is known or the user cancels. The demo
    // network needs none.
    std::optional<protocol::PasswordDigest> PasswordFor(const protocol::Account& account,
                                                        bool mayAsk);
    // Connects the account with the password it has; `mayAsk`: asking for it when none is
    // known. Returns 1 if a connection was started.
    int StartLogin(bool mayAsk);
    // After a lost connection to an OSCAR server, attempts follow by themselves until one
    // succeeds or the user connects or disconnects. The demo network loses its connection
    // only when a script drops it, which is told as a failed connection as before.
    bool ReconnectsByItself() const;
    void AttemptReconnect();
    // The next attempt after a failed one, or the user told that connecting failed.
    void ReconnectOrTellFailure();
    // Hands the account's waiting messages to the network; after a login.
    void SendPending();
    void TellMessagesKept();
    // A message box with the library's text `textId` (ProtocolTexts.h), once the current
    // call has returned.
    void Tell(UINT textId);
    // Tell, unless `told`; sets it.
    void TellOnce(bool& told, UINT textId);
    void DropMessageFromUnlistedSender();
    // The away message for those who ask while the status is `status`.
    void LeaveAwayTextFor(ContactStatus status);
    // Answers `message` from `contact` with the away message when it is due one.
    void AnswerAutomatically(CCLItem* contact,
                             const protocol::network_event::MessageReceived& message);
    // The details list of `contact`, with `server`'s lines below what the list knows.
    void ShowDetailsOf(CCLItem* contact, const std::vector<std::u16string>& server);
    // The account's lines of the user's details: UIN, server and status.
    std::vector<std::u16string> OwnLines();
    // The user's details list with what the server holds (nullopt: nothing), and the
    // editing it offers while connected.
    void OfferOwnDetails(const std::optional<protocol::UserDetails>& details);
    // The dialog of the away message, titled `title`; false when cancelled.
    bool AskAwayText(const CString& title);
    std::u16string OutboxAccount() const;

    // On the loop's thread: the network's news becomes the model's state, events and
    // notices. One handler for each kind of news.
    void Apply(protocol::NetworkEvent event);
    void On(const protocol::network_event::LoggedIn& event);
    void On(const protocol::network_event::LoginFailed& event);
    void On(const protocol::network_event::LoggedOff& event);
    void On(const protocol::network_event::ConnectionLost& event);
    void On(const protocol::network_event::ContactStatusChanged& event);
    void On(const protocol::network_event::ContactAdded& event);
    void On(const protocol::network_event::ContactRenamed& event);
    void On(const protocol::network_event::ContactDeleted& event);
    void On(const protocol::network_event::GroupAdded& event);
    void On(const protocol::network_event::MessageReceived& event);
    void On(const protocol::network_event::MessageAccepted& event);
    void On(const protocol::network_event::MessageRefused& event);
    void On(const protocol::network_event::TypingChanged& event);
    void On(const protocol::network_event::AwayTextArrived& event);
    void On(const protocol::network_event::AuthorisationChanged& event);
    void On(const protocol::network_event::AuthorisationRequested& event);
    void On(const protocol::network_event::AddedByOther& event);
    void On(const protocol::network_event::ContactNotAdded& event);
    void On(const protocol::network_event::ContactMoved& event);
    void On(const protocol::network_event::GroupRenamed& event);
    void On(const protocol::network_event::GroupDeleted& event);
    void On(const protocol::network_event::ContactNotMoved& event);
    void On(const protocol::network_event::PrivacyChanged& event);
    void On(const protocol::network_event::DetailsArrived& event);
    void On(const protocol::network_event::OwnDetailsStored& event);
    // A group's name asked for in a dialog, asked again while another group has it; nullopt
    // when cancelled.
    std::optional<std::u16string> AskNewGroupName(UINT titleId, const std::u16string& current);
    // Why `contact` cannot be added; nullopt when it can.
    std::optional<UINT> RefusalOf(const protocol::NewContact& contact) const;
    // The waiting requests changed: the list shows them again, and the program rebuilds its
    // menu (which counts them) and toolbar (whose status icon shows whether any wait) once
    // for a burst of them.
    void RequestsChanged();
    void Answer(const protocol::WaitingRequest& request, bool grant);
    // A UIN to block, asked for again while it is none or the user's own; nullopt when
    // cancelled.
    std::optional<std::u16string> AskUinToBlock();
    // The program rebuilds its menus once, after the news already queued.
    void MenusChangeSoon();
    // News about contacts that arrives after going offline is stale.
    bool Offline() const { return status_ == ContactStatus::Offline; }
    // The listed contact that news about `uin` concerns; null when none is, or the news is
    // stale.
    CCLItem* ContactNewsAbout(const std::u16string& uin);
    void Notify(const protocol::Notice& notice);
    void AnnounceNewContact(CCLItem* contact);
    void GoOffline();
    void DeleteContact(std::unique_ptr<CCLItem> contact);
    // Every contact and group of the account leaves the list, as deletions the program follows.
    void ForgetContacts();
    void FreeReleasedContacts();

    CProtocolEventHandler* handler_;
    protocol::NoticeReceiver* noticeReceiver_ = nullptr;
    CMessageQueue* queue_;
    CAppContext* context_;
    protocol::StoredPreferences stored_;
    std::optional<protocol::Account> runAccount_;       // from the command line
    std::optional<protocol::PasswordDigest> password_;  // given for this run
    ContactStatus connectStatus_ = ContactStatus::Online;
    ContactStatus status_ = ContactStatus::Offline;
    bool connecting_ = false;
    std::unique_ptr<protocol::ContactListModel> model_;
    std::vector<PendingDelete> pendingDeletes_;
    protocol::Outbox outbox_;
    bool toldMessagesKept_ = false;
    bool toldMessageRefused_ = false;  // since the login
    std::size_t unlistedSenders_ = 0;  // added by messages since the login
    std::size_t droppedMessages_ = 0;  // from senders beyond them
    protocol::AuthorisationQueue requests_;
    protocol::PrivacyLists privacy_;
    bool menuChangeDue_ = false;
    protocol::AutomaticAnswers automaticAnswers_;
    // The contacts whose details the user asked for and has not been shown yet.
    std::set<std::u16string> detailsAsked_;
    bool ownDetailsAsked_ = false;
    protocol::Reconnection reconnection_;
    std::shared_ptr<std::atomic<bool>> alive_;
    const bool fixedNetwork_;
    std::u16string networkServer_;  // the server the network speaks to; empty: demo
    // Counts the networks attached: news from one replaced since is dropped.
    std::uint64_t networkGeneration_ = 0;
    // The attached network's news not applied yet (none for a network that may not be
    // held back).
    std::shared_ptr<protocol::EventBacklog> backlog_;
    // Declared last: its thread stops before anything it reports to goes away.
    std::unique_ptr<protocol::Network> network_;
};
