/*
 * Shows the privacy lists as a RefreshableList menu that ends with the user's pick.
 * PickPrivacyChange adds the block entry with id 1, then one popup per row whose entries carry ids
 * made from the row index and the list. OnSelect turns an id back into the row's UIN and the list.
 * RefreshPrivacyList ends a shown menu with a Changed outcome.
 */
#include "account/privacy_list.h"

#include "ProtocolTexts.h"
#include "account/refreshable_list.h"
#include "win32/user.h"

namespace protocol::account {

namespace {

constexpr UINT kBlockNumber = 1;
// Row i's entry that takes it off list l: kFirstEntry + i * kListCount + l.
constexpr UINT kFirstEntry = 10;
// Each row takes kListCount consecutive ids, so two rows never share an id.
constexpr UINT kListCount = std::size(kAllPrivacyLists);

class PrivacyListMenu : public RefreshableList<PrivacyListOutcome> {
  public:
    explicit PrivacyListMenu(const std::vector<PrivacyRow>& rows)
        : RefreshableList(ProtocolText(kPrivacyListsTitle)), rows_(rows) {}

    void OnSelect(CListMenuItem* item) override {
        if (item->id == kBlockNumber) {
            End({PrivacyListOutcome::Kind::Block, {}});
            return;
        }
        // With kListCount 3, id 17 gives row (17 − 10) / 3 = 2 and list (17 − 10) % 3 = 1. Ids
        // below kFirstEntry wrap in the unsigned subtraction, and the id test below discards them.
        const std::size_t row = (item->id - kFirstEntry) / kListCount;
        if (item->id >= kFirstEntry && row < rows_.size()) {
            const auto list = static_cast<PrivacyList>((item->id - kFirstEntry) % kListCount);
            End({PrivacyListOutcome::Kind::TakeOff, {rows_[row].uin, list}});
        }
    }

  private:
    // Refers to the caller's vector, which lives for the whole of PickPrivacyChange and so
    // outlasts the menu.
    const std::vector<PrivacyRow>& rows_;
};

}  // namespace

PrivacyListOutcome PickPrivacyChange(
    HWND owner, const std::vector<PrivacyRow>& rows,
    const std::function<std::u16string(const std::u16string& uin)>& nameOf) {
    PrivacyListMenu list(rows);
    list.AddItem(ProtocolText(kBlockNumberMenuText), kBlockNumber);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // "Anna Berg: blocked, invisible".
        CString text = CString(nameOf(rows[i].uin)) + u": ";
        std::vector<CListMenuItem*> takeOff;
        // Each list the row is on adds its word, comma-separated after the first, and one entry
        // that takes the row off that list.
        for (const PrivacyList onList : rows[i].lists) {
            text +=
                (takeOff.empty() ? CString() : CString(u", ")) + ProtocolText(TextsOf(onList).word);
            const auto id =
                static_cast<UINT>(kFirstEntry + i * kListCount + static_cast<std::size_t>(onList));
            takeOff.push_back(new CListMenuItem(ProtocolText(TextsOf(onList).takeOff), id, &list));
        }
        list.AddPopupItem(text, takeOff);
    }
    return list.ShowUntilEnded(owner);
}

void RefreshPrivacyList() {
    PrivacyListMenu::Refresh({PrivacyListOutcome::Kind::Changed, {}});
}

}  // namespace protocol::account
