// A contact of the protocol's contact list. Owned by the library; the program refers to it
// by pointer and never frees it.
#pragma once

#include <string>

#include "CItemInterface.h"
#include "ContactStatus.h"
#include "Network.h"
#include "RowDrawing.h"

class CCLGroup;

class CCLItem : public CItemInterface {
  public:
    CCLItem(CREDAzezovev* protocol, CString uin, CString name, ContactStatus status);
    ~CCLItem() override = default;

    void Draw(CDrawInfo* info) override;
    CMenuInfo GetMenu() override;
    int IsOnline() override;
    CREDAzezovev* GetProtocol() override;
    CString GetKey() override;
    CString GetDisplayName() override;
    void SendTextMessage(CString text) override;
    // Online contacts before offline ones, then by display name ignoring case.
    int IsLess(CItemInterface* other) override;

    // What Draw shows: so a list can tell whether the row it drew still shows the contact.
    protocol::RowContent GetRowContent() const;

    ContactStatus GetStatus() const { return status_; }
    void SetStatus(ContactStatus status) { status_ = status; }
    void SetName(CString name);
    // A contact that has not authorised the user is drawn with a mark saying so.
    protocol::Authorisation GetAuthorisation() const { return authorisation_; }
    void SetAuthorisation(protocol::Authorisation authorisation) { authorisation_ = authorisation; }

  protected:
    // For the program's own row items (section headers) that take a contact row's place.
    CCLItem() = default;

  private:
    // The group that lists the contact, kept by the group itself so that looking it up
    // takes no search.
    friend class CCLGroup;
    friend class CContactList;
    CCLGroup* group_ = nullptr;

    CREDAzezovev* protocol_ = nullptr;
    CString uin_;
    CString name_;
    // The name as IsLess compares it (letters folded, up to a zero), made once per name:
    // the contact list sorts thousands of contacts by it at a login.
    std::u16string sortKey_;
    ContactStatus status_ = ContactStatus::Offline;
    protocol::Authorisation authorisation_ = protocol::Authorisation::Granted;
};
