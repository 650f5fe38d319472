// A section header row (online, offline, contacts in no group) with the number of contacts
// it heads. It takes a contact row's place in the list but is neither a contact nor a group
// to any type test, hence the private base.
#pragma once

#include "CCLItem.h"

namespace nuv {

class CCLStatusItem : private CCLItem {
  public:
    static constexpr int kOnline = 0;
    static constexpr int kOffline = 1;
    static constexpr int kUngrouped = 2;

    explicit CCLStatusItem(int kind) : kind_(kind) {}

    void Draw(CDrawInfo* info) override;
    CMenuInfo GetMenu() override { return {}; }  // a header has no commands
    int IsOnline() override { return 0; }
    CREDAzezovev* GetProtocol() override { return nullptr; }
    CString GetKey() override { return {}; }
    CString GetDisplayName() override { return {}; }
    void SendTextMessage(CString) override {}
    int IsLess(CItemInterface*) override { return 0; }

    int Kind() const { return kind_; }
    int Count() const { return count_; }
    void SetCount(int count) { count_ = count; }

  private:
    int kind_;
    int count_ = 0;
};

}  // namespace nuv
