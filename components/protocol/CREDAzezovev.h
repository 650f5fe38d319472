// The ICQ protocol object. The program creates one, with its event handler, the message
// queue of its user-interface loop and its application context; every event then reaches
// the handler on that loop's thread. Behind it, one replaceable network (network.h) does the
// talking: the simulated network unless another is given.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CContactList.h"
#include "CMenuInfo.h"
#include "CString.h"
#include "CTLVCol.h"
#include "ConnectionEvent.h"
#include "ContactStatus.h"
#include "network.h"
#include "win32/types.h"

class CAppContext;
class CCLItem;
class CDrawInfo;
class CMessageQueue;
class CProtocolEventHandler;

namespace protocol {
class ContactListModel;
class SimulatedNetwork;
}  // namespace protocol

class CREDAzezovev {
  public:
    // Speaks through the simulated network, whose file is read from the program folder.
    CREDAzezovev(CProtocolEventHandler* handler, CMessageQueue* queue, CAppContext* context);
    CREDAzezovev(CProtocolEventHandler* handler, CMessageQueue* queue, CAppContext* context,
                 std::unique_ptr<protocol::Network> network);
    virtual ~CREDAzezovev();
    CREDAzezovev(const CREDAzezovev&) = delete;
    CREDAzezovev& operator=(const CREDAzezovev&) = delete;

    // The account (UIN, nickname) and the status to connect with. An empty or damaged
    // collection gives the default account. No secret is kept in it.
    virtual void SetPreferences(const CTLVCol& preferences);
    virtual CTLVCol GetPreferences();
    virtual unsigned char GetProtocolID();
    // The "ICQ" submenu: connect or disconnect, the status submenu, the account's details.
    virtual CMenuInfo GetMenu();
    // Every status, the current one checked.
    virtual CMenuInfo GetStatusMenu();
    // Connect with the last chosen status; the answer arrives as OnLogin. Returns 1 if a
    // connection was started.
    virtual int Login();
    virtual int Logoff();
    // Online while offline logs in, Offline logs off, anything else changes the status.
    virtual int SetStatus(ContactStatus status);
    // The user's own status icon (16 x 16 at the rectangle's top left), for the toolbar.
    virtual void DrawStatusIcon(CDrawInfo* info);
    // Offline also while a connection is being made.
    virtual ContactStatus GetStatus();
    virtual const CContactList& GetContactList();
    // The account's nickname, shown on the user's own messages.
    virtual CString GetOwnLabel();

    CString GetOwnUin() const { return CString(account_.uin); }

    // Used by the library's own items.
    CMenuInfo GetContactMenu();
    void SendTextMessageTo(CCLItem* contact, const CString& text);
    // For the contact details command: true if `row` is one of this protocol's contacts.
    bool IsOwnContact(const CItemInterface* row) const;
    HWND MainWindow() const;

    // The simulated network behind this object, or null when another network is used.
    protocol::SimulatedNetwork* Simulated() const { return simulated_; }

  private:
    struct PendingDelete {
        std::unique_ptr<CCLItem> contact;
        HANDLE semaphore;
    };

    // Runs `task` on the loop's thread, unless this object is gone by then.
    void Deliver(std::function<void()> task);
    // On the loop's thread: the network's news becomes the model's state and events.
    void Apply(protocol::NetworkEvent event);
    void ApplyLoggedIn(const protocol::Roster& roster);
    void ApplyContactStatus(const std::u16string& uin, ContactStatus status);
    void ApplyContactAdded(const protocol::RosterContact& contact);
    void ApplyMessage(const std::u16string& uin, const std::u16string& text);
    void AnnounceNewContact(CCLItem* contact);
    void GoOffline();
    void DeleteContact(std::unique_ptr<CCLItem> contact);
    void FreeReleasedContacts();

    CProtocolEventHandler* handler_;
    CMessageQueue* queue_;
    CAppContext* context_;
    protocol::Account account_;
    ContactStatus connectStatus_ = ContactStatus::Online;
    ContactStatus status_ = ContactStatus::Offline;
    bool connecting_ = false;
    std::unique_ptr<protocol::ContactListModel> model_;
    std::vector<PendingDelete> pendingDeletes_;
    std::shared_ptr<std::atomic<bool>> alive_;
    protocol::SimulatedNetwork* simulated_ = nullptr;
    // Declared last: its thread stops before anything it reports to goes away.
    std::unique_ptr<protocol::Network> network_;
};
