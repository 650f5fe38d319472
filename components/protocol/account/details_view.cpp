/*
 * Shows account details as a full-screen CListMenu whose entries are the wrapped lines, with an
 * optional Edit entry first; DetailsList ends the dialog only for that entry and reports which way
 * it ended.
 */
#include "account/details_view.h"

#include "CListMenu.h"
#include "ProtocolTexts.h"
#include "account/text_lines.h"
#include "win32/dialog.h"
#include "win32/user.h"

namespace protocol::account {

namespace {

constexpr UINT kEditEntry = 1;
// The lines answer nothing.
constexpr UINT kLineEntry = 0;

class DetailsList : public CListMenu {
  public:
    explicit DetailsList(const CString& title) : CListMenu(title) {}

    void OnSelect(CListMenuItem* item) override {
        if (item->id == kEditEntry) {
            choice_ = DetailsChoice::Edit;
            EndDialog(GetHWND(), IDOK);
        }
    }

    DetailsChoice Choice() const { return choice_; }

  private:
    // Stays Closed unless the Edit entry was picked, so closing the list any other way reports
    // Closed.
    DetailsChoice choice_ = DetailsChoice::Closed;
};

}  // namespace

DetailsChoice ShowDetailsList(HWND owner, const CString& title,
                              const std::vector<std::u16string>& lines, bool editable) {
    DetailsList list(title);
    if (editable) {
        list.AddItem(ProtocolText(kEditDetailsText), kEditEntry);
    }
    for (const std::u16string& line : lines) {
        // One long line may become several entries, all with the inert id.
        for (const std::u16string& part : WrappedLines(line)) {
            list.AddItem(CString(part), kLineEntry);
        }
    }
    list.Show(owner);
    return list.Choice();
}

}  // namespace protocol::account
