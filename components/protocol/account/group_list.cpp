/*
 * Builds the pick lists for groups on CListMenu. PickList accepts ids from kFirstEntry up to the
 * entry count and records the pick as an index from zero. PickGroup maps that index straight to a
 * group. PickGroupAction packs two entries per group and decodes the pick after the list closes.
 */
#include "account/group_list.h"

#include "CListMenu.h"
#include "ProtocolTexts.h"
#include "win32/dialog.h"
#include "win32/user.h"

namespace protocol::account {

namespace {

// Entry ids start above 0, the id of an entry that picks nothing.
constexpr UINT kFirstEntry = 1;

// Ends with the id of the picked entry.
class PickList : public CListMenu {
  public:
    PickList(const CString& title, UINT entries) : CListMenu(title), entries_(entries) {}

    void OnSelect(CListMenuItem* item) override {
        // Ids outside the range, such as 0, leave the list open.
        if (item->id >= kFirstEntry && item->id < kFirstEntry + entries_) {
            picked_ = item->id - kFirstEntry;
            EndDialog(GetHWND(), IDOK);
        }
    }

    // nullopt until an entry in range is picked.
    std::optional<UINT> Picked() const { return picked_; }

  private:
    UINT entries_;
    std::optional<UINT> picked_;
};

CString Text(UINT id) {
    return ProtocolText(static_cast<ProtocolTextId>(id));
}

}  // namespace

std::optional<std::size_t> PickGroup(HWND owner, UINT titleId,
                                     const std::vector<std::u16string>& groups,
                                     UINT newGroupTextId) {
    const auto count = static_cast<UINT>(groups.size());
    // One more entry than there are groups: the new-group entry takes index count.
    PickList list(Text(titleId), count + 1);
    for (UINT i = 0; i < count; ++i) {
        list.AddItem(CString(groups[i]), kFirstEntry + i);
    }
    list.AddItem(Text(newGroupTextId), kFirstEntry + count);
    list.Show(owner);
    return list.Picked();
}

std::optional<GroupAction> PickGroupAction(HWND owner, const std::vector<std::u16string>& groups) {
    // Group i: entry 2i renames it, 2i + 1 removes it; the new group comes after them all.
    const auto count = static_cast<UINT>(groups.size());
    PickList list(ProtocolText(kGroupsTitle), 2 * count + 1);
    for (UINT i = 0; i < count; ++i) {
        list.AddPopupItem(CString(groups[i]), {new CListMenuItem(ProtocolText(kRenameGroupMenuText),
                                                                 kFirstEntry + 2 * i, &list),
                                               new CListMenuItem(ProtocolText(kRemoveGroupMenuText),
                                                                 kFirstEntry + 2 * i + 1, &list)});
    }
    list.AddItem(ProtocolText(kNewGroupMenuText), kFirstEntry + 2 * count);
    list.Show(owner);
    const auto picked = list.Picked();
    if (!picked) {
        return std::nullopt;
    }
    // With three groups, index 6 is the new group; index 3 is odd, so it removes group 1; index 4
    // renames group 2.
    if (*picked == 2 * count) {
        return GroupAction{};
    }
    return GroupAction{*picked % 2 == 0 ? GroupAction::Kind::Rename : GroupAction::Kind::Remove,
                       *picked / 2};
}

}  // namespace protocol::account
