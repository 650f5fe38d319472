// A row of the contact list that draws itself: a contact (CCLItem) or a group (CCLGroup).
// The order of the virtual operations is part of the interface.
#pragma once

#include "CMenuInfo.h"
#include "CString.h"

class CDrawInfo;
class CREDAzezovev;

class CItemInterface {
  public:
    virtual ~CItemInterface() = default;
    virtual void Draw(CDrawInfo* info) = 0;
    // The item's commands (the program shows them as the row's menu); may be empty.
    virtual CMenuInfo GetMenu() = 0;
    // Nonzero when the contact is online.
    virtual int IsOnline() = 0;
    virtual CREDAzezovev* GetProtocol() = 0;
    // The contact key (the UIN: digits only, safe in file names) and the display name.
    virtual CString GetKey() = 0;
    virtual CString GetDisplayName() = 0;
    virtual void SendTextMessage(CString text) = 0;
    // Nonzero when this item sorts before `other`.
    virtual int IsLess(CItemInterface* other) = 0;
};
