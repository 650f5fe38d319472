// A protocol contact list built in the test, and a control that shows it. Rows are read
// back as text: "[h]" a section header, "<Name>" a group header, a contact by its name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCLGroup.h"
#include "CCLItem.h"
#include "CContactListCtrl.h"
#include "ContactListModel.h"

namespace nuv::test {

inline std::string NameOf(CItemInterface* item) {
    return item != nullptr ? item->GetDisplayName().ToUTF8() : std::string();
}

class RosterFixture : public testing::Test {
  protected:
    CCLItem* Add(const char16_t* name, const char16_t* group = u"",
                 ContactStatus status = ContactStatus::Offline) {
        const std::string digits = std::to_string(nextUin_++);
        return model_.AddContact(
            {std::u16string(digits.begin(), digits.end()), name, group, status});
    }
    CCLGroup* Group(const char16_t* name) { return model_.AddGroup(name); }
    void Attach() { control_.AttachContactList(Protocol(), &model_.List()); }
    CREDAzezovev* Protocol() { return reinterpret_cast<CREDAzezovev*>(&protocolTag_); }

    // The protocol reports a contact online: its status changes, then the event arrives.
    void LogIn(CCLItem* item) {
        item->SetStatus(ContactStatus::Online);
        control_.ContactLogin(item);
    }
    void LogOff(CCLItem* item) {
        item->SetStatus(ContactStatus::Offline);
        control_.ContactLogoff(item);
    }

    // Every row of the current layout, joined by spaces; the selection is left as it was.
    std::string Rows() {
        const int selected = control_.GetSelectedRow();
        std::string rows;
        const int count = control_.GetRowCount();
        for (int row = 0; row < count; ++row) {
            control_.SelectRow(row);
            CItemInterface* item = control_.GetSelectedItem();
            std::string text = item == nullptr                            ? "[h]"
                               : dynamic_cast<CCLGroup*>(item) != nullptr ? "<" + NameOf(item) + ">"
                                                                          : NameOf(item);
            rows += (row == 0 ? "" : " ") + text;
        }
        control_.SelectRow(selected);
        return rows;
    }

    protocol::ContactListModel model_{nullptr};
    CContactListCtrl control_{ContactListOptions{}};

  private:
    int nextUin_ = 1001;
    char protocolTag_ = 0;
};

}  // namespace nuv::test
