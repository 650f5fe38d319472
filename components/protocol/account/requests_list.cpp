/*
 * Lists waiting authorisation requests and notices as a RefreshableList that ends on the first
 * answer. Ids 1 and 2 answer every entry. Entry i gets kFirstEntry + 2i to grant or dismiss and
 * the next id to deny. OnSelect turns the id back into the entry's UIN and whether it grants, and
 * RefreshRequestsList ends a shown list as Changed.
 */
#include "account/requests_list.h"

#include <string>

#include "ProtocolTexts.h"
#include "account/refreshable_list.h"
#include "account/text_lines.h"
#include "win32/user.h"

namespace protocol::account {

namespace {

constexpr UINT kGrantAll = 1;
constexpr UINT kDenyAll = 2;
// Entry i's answers: kFirstEntry + 2i grants (or, for a notice, dismisses), the next denies.
constexpr UINT kFirstEntry = 10;

// "Requests (3)".
CString Title(std::size_t waiting) {
    // to_string gives ASCII digits, so widening each char to char16_t keeps them exact: 3 waiting
    // gives "Requests (3)".
    const std::string count = std::to_string(waiting);
    return ProtocolText(kRequestsTitle) + u" (" +
           CString(std::u16string(count.begin(), count.end())) + u")";
}

class RequestsList : public RefreshableList<RequestsListOutcome> {
  public:
    explicit RequestsList(const std::vector<WaitingRequest>& waiting)
        : RefreshableList(Title(waiting.size())), waiting_(waiting) {}

    void OnSelect(CListMenuItem* item) override {
        if (item->id == kGrantAll || item->id == kDenyAll) {
            // Both leave `uin` empty, meaning every waiting entry; `grant` is true only for Grant
            // all.
            End({RequestsListOutcome::Kind::Answered, {std::nullopt, item->id == kGrantAll}});
        } else if (const std::size_t entry = (item->id - kFirstEntry) / 2;
                   item->id >= kFirstEntry && entry < waiting_.size()) {
            End({RequestsListOutcome::Kind::Answered,
                 {waiting_[entry].uin, (item->id - kFirstEntry) % 2 == 0}});
        }
    }

  private:
    const std::vector<WaitingRequest>& waiting_;
};

}  // namespace

RequestsListOutcome PickRequestAnswer(HWND owner, const std::vector<WaitingRequest>& waiting,
                                      const NameOf& nameOf) {
    RequestsList list(waiting);
    list.AddItem(ProtocolText(kGrantAllText), kGrantAll);
    list.AddItem(ProtocolText(kDenyAllText), kDenyAll);
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        const WaitingRequest& request = waiting[i];
        const UINT grantId = kFirstEntry + static_cast<UINT>(2 * i);
        const CString who(nameOf(request.uin));
        // A notice is a single entry with the grant id, so picking it answers with grant true.
        if (request.addedOnly) {
            list.AddItem(who + ProtocolText(kAddedYouText), grantId);
            continue;
        }
        // Just the name when the request gives no reason; otherwise the name, the asks text and
        // the reason.
        const CString text =
            request.reason.empty() ? who : who + ProtocolText(kAsksText) + CString(request.reason);
        // The sub-list shows the whole text above the answers; its lines answer nothing.
        std::vector<CListMenuItem*> answers;
        // Reason lines take id 0, outside every answer range.
        for (const std::u16string& line : WrappedLines(request.reason)) {
            answers.push_back(new CListMenuItem(CString(line), 0, &list));
        }
        answers.push_back(new CListMenuItem(ProtocolText(kGrantText), grantId, &list));
        answers.push_back(new CListMenuItem(ProtocolText(kDenyText), grantId + 1, &list));
        list.AddPopupItem(text, answers);
    }
    return list.ShowUntilEnded(owner);
}

void RefreshRequestsList() {
    RequestsList::Refresh({RequestsListOutcome::Kind::Changed, {}});
}

}  // namespace protocol::account
