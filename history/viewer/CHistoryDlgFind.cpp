// Finding words in the history shown: the newest message that holds them first, then
// older and newer ones, each scrolled into view with the words marked.
#include "CHistoryDlg.h"
#include "FindPrompt.h"
#include "HistoryMessages.h"
#include "LocalisedText.h"
#include "StringIds.h"
#include "win32/windows.h"

// Finding goes through a HistoryFinder built from the history bytes the first time a find, or the
// removal question, asks for it, and kept for the viewer's life. OnFind asks for the words,
// offering the last query, clears the old mark and looks back from past the newest message.
// OnFindOlder and OnFindNewer step on from the marked message, asking for words first when there
// is no query yet. ShowMatch checks each hit again before Mark records it in match_ and redraws
// the rows.
HistoryFinder& CHistoryDlg::Finder() {
    if (!finder_) {
        finder_.emplace(*history_);
    }
    return *finder_;
}

void CHistoryDlg::OnFind() {
    const std::optional<CString> text =
        AskFindText(dialog_, nuv::kFindPromptText, query_ ? query_->GetText() : CString());
    if (!text) {
        return;
    }
    Mark(std::nullopt);
    query_.emplace(*text);
    ShowMatch(Finder().FindOlder(*query_, Finder().GetMessageCount()), nuv::kNotFoundText);
}

void CHistoryDlg::OnFindOlder() {
    if (!query_) {
        OnFind();
        return;
    }
    // With nothing marked, the search starts past the newest message, as OnFind does, so the
    // newest match comes first.
    ShowMatch(Finder().FindOlder(*query_, match_ >= 0 ? match_ : Finder().GetMessageCount()),
              nuv::kNoOlderMatchText);
}

void CHistoryDlg::OnFindNewer() {
    if (!query_) {
        OnFind();
        return;
    }
    ShowMatch(Finder().FindNewer(*query_, match_), nuv::kNoNewerMatchText);
}

void CHistoryDlg::ShowMatch(std::optional<int> found, UINT notFound) {
    if (found && *found < Finder().GetMessageCount() && query_->IsIn(Finder().TextOf(*found))) {
        Mark(found);
        list_.ScrollToItem(*found);
        return;
    }
    CString text = LocalisedText(notFound, {query_->GetText()});
    if (const std::size_t damaged = Finder().GetDamagedCount()) {
        text += u"\n";
        text += LocalisedText(nuv::kDamagedSkippedText, {CountText(damaged)});
    }
    Tell(nuv::kFindCaption, text);
}

void CHistoryDlg::Mark(std::optional<int> message) {
    const int before = match_;
    if (message) {
        messages_->Mark(*message, *query_->FindIn(Finder().TextOf(*message)));
        match_ = *message;
    } else {
        messages_->Unmark();
        match_ = -1;
    }
    // Both the row that lost the mark and the row that gained it are remade; either may be -1 when
    // no message was or is marked.
    list_.RemakeItem(before);
    list_.RemakeItem(match_);
}

void CHistoryDlg::Tell(UINT caption, const CString& text) const {
    MessageBoxW(dialog_, text, LocalisedText(caption), MB_OK | MB_ICONINFORMATION);
}
