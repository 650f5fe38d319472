#include "account/group_list.h"

#include "CListMenu.h"
#include "ProtocolTexts.h"
#include "win32/dialog.h"
#include "win32/user.h"

namespace protocol::account {

namespace {

// Entry ids start above 0, the id of an entry that picks nothing.
constexpr UINT kFirstEntry = 1;

class GroupList : public CListMenu {
  public:
    GroupList(const CString& title, std::size_t entries) : CListMenu(title), entries_(entries) {}

    void OnSelect(CListMenuItem* item) override {
        if (item->id >= kFirstEntry && item->id - kFirstEntry < entries_) {
            picked_ = item->id - kFirstEntry;
            EndDialog(GetHWND(), IDOK);
        }
    }

    std::optional<std::size_t> Picked() const { return picked_; }

  private:
    std::size_t entries_;
    std::optional<std::size_t> picked_;
};

}  // namespace

std::optional<std::size_t> PickGroup(HWND owner, UINT titleId,
                                     const std::vector<std::u16string>& groups,
                                     UINT newGroupTextId) {
    GroupList list(ProtocolText(static_cast<ProtocolTextId>(titleId)), groups.size() + 1);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        list.AddItem(CString(groups[i]), kFirstEntry + static_cast<UINT>(i));
    }
    list.AddItem(ProtocolText(static_cast<ProtocolTextId>(newGroupTextId)),
                 kFirstEntry + static_cast<UINT>(groups.size()));
    list.Show(owner);
    return list.Picked();
}

}  // namespace protocol::account
