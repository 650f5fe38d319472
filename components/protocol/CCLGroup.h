// A group of the protocol's contact list with its contacts in the protocol's order.
#pragma once

#include <utility>
#include <vector>

#include "CItemInterface.h"

class CCLItem;

class CCLGroup : public CItemInterface {
  public:
    CCLGroup(CREDAzezovev* protocol, CString name);
    ~CCLGroup() override = default;

    void Draw(CDrawInfo* info) override;
    CMenuInfo GetMenu() override;  // renaming and removing the group, while connected
    int IsOnline() override;       // 0: a group has no presence
    CREDAzezovev* GetProtocol() override;
    CString GetKey() override;  // empty: a group is not a contact
    CString GetDisplayName() override;
    void SendTextMessage(CString text) override;  // nothing: a group cannot be messaged
    int IsLess(CItemInterface* other) override;   // by name ignoring case

    const std::vector<CCLItem*>& Items() const { return items_; }
    // Adds the contact unless it is listed here already; it knows its group from now on.
    void Add(CCLItem* contact);
    void Remove(CCLItem* contact);
    void Clear();
    void SetName(CString name) { name_ = std::move(name); }

  private:
    CREDAzezovev* protocol_;
    CString name_;
    std::vector<CCLItem*> items_;
};
