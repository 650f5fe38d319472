/*
 * A modal dialog searches every history file for the query, one file per posted step, so the list
 * grows while the search runs and the user can leave between steps. DialogProc finds the object
 * through DWL_USER, which OnInitDialog sets from the WM_INITDIALOG parameter. Each step adds the
 * file's matches to results_, then ShowResults rebuilds the whole list: a grey status row on top,
 * then one row per result. A tap maps the row back to its result, skipping the status row, and
 * opens a modal viewer there. The Back soft-key bar exists only while the dialog is active.
 */
#include "CHistorySearchDlg.h"

#include <memory>
#include <utility>

#include "CHistoryDlg.h"
#include "CLVItemSource.h"
#include "CTime.h"
#include "FindPrompt.h"
#include "FullScreenList.h"
#include "HistoryEntry.h"
#include "HistoryFolder.h"
#include "HistoryMessages.h"
#include "LocalisedText.h"
#include "ResourceIds.h"
#include "SoftKeyBar.h"
#include "StringIds.h"
#include "win32/windows.h"

namespace {

constexpr UINT kListId = 12346;
// A private message the dialog posts to itself; each one runs one search step.
constexpr UINT kSearchStepMessage = WM_USER + 10;
constexpr COLORREF kStatusColor = 0x808080;  // grey
// The status line is row 0, so result i is row i + 1: a tap on row 3 opens result 2.
constexpr int kFirstResultRow = 1;           // under the status line

// The results as the list shows them: the contact and the date in the colour of the
// message's direction, and the line around the words found under it.
class ResultMessages : public CLVItemSource {
  public:
    ResultMessages(std::vector<HistorySearchResult> results, const LOGFONTW& font)
        : results_(std::move(results)), font_(font) {}

    int GetCount() const override { return static_cast<int>(results_.size()); }
    // Each result takes two one-line elements; the heading is built here and again in Make, so
    // both must build it the same way.
    CLVItemOutline Outline(int index) const override {
        const HistorySearchResult& result = results_[static_cast<std::size_t>(index)];
        CLVItemOutline outline;
        outline.elementCount = 2;
        outline.elements[0] = {&font_, Heading(result).GetLength(), 1};
        outline.elements[1] = {&font_, result.line.GetLength(), 1};
        return outline;
    }
    CLVItem Make(int index) const override {
        const HistorySearchResult& result = results_[static_cast<std::size_t>(index)];
        CLVItem message;
        // The same colour rule as the viewer's headings: 1 is sent, 0 is received, and any other
        // value is grey.
        const COLORREF color = result.direction == 1   ? kSentHeadingColor
                               : result.direction == 0 ? kReceivedHeadingColor
                                                       : kUnknownHeadingColor;
        message.AddElement({CItems(Heading(result)), font_, color, 1, 1});
        message.AddElement({CItems(result.line), font_, 0, 1, 1});
        return message;
    }

  private:
    // Unlike the viewer's heading, this names the contact even for sent messages, and has no " : "
    // at its end.
    static CString Heading(const HistorySearchResult& result) {
        CString heading = result.contact.displayName;
        if (result.unixTime) {
            heading += u" (";
            heading += CTime(*result.unixTime).GetShortDateString();
            heading += u")";
        }
        return heading;
    }

    std::vector<HistorySearchResult> results_;
    LOGFONTW font_;
};

}  // namespace

void CHistorySearchDlg::Show(HWND parent, const HistoryQuery& query, CString ownLabel) {
    query_.emplace(query);
    ownLabel_ = std::move(ownLabel);
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nuv::kChatDialog), parent,
                    DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CHistorySearchDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        reinterpret_cast<CHistorySearchDlg*>(lParam)->OnInitDialog(dialog);
        return TRUE;
    }
    // Until WM_INITDIALOG has stored the pointer this is null, so messages sent before it are left
    // to the default handling.
    auto* self = reinterpret_cast<CHistorySearchDlg*>(GetWindowLongW(dialog, DWL_USER));
    if (self == nullptr) {
        return FALSE;
    }
    switch (message) {
        case WM_ACTIVATE:
            self->OnActivate(LOWORD(wParam) != WA_INACTIVE);
            return FALSE;
        case kSearchStepMessage:
            self->SearchNext();
            return TRUE;
        case WM_COMMAND:
            // Only a tap in the result list opens a result; any other command leaves only when
            // LeavesFullScreenList says so.
            if (LOWORD(wParam) == kListId && HIWORD(wParam) == CListView::kItemTapped) {
                self->OpenResult(self->list_.GetTappedItem());
            } else if (LeavesFullScreenList(LOWORD(wParam), self->menuBar_)) {
                EndDialog(dialog, IDCANCEL);
            }
            return FALSE;
        case WM_HOTKEY:
            PassBackKey(message, wParam, lParam);
            return FALSE;
        case WM_DESTROY:
            // With false, OnActivate only destroys the bar, so it does not outlive the dialog.
            self->OnActivate(false);
            return FALSE;
        default:
            return FALSE;
    }
}

void CHistorySearchDlg::OnInitDialog(HWND dialog) {
    // Stored first, so every later message reaches this object.
    SetWindowLongW(dialog, DWL_USER, reinterpret_cast<LONG_PTR>(this));
    dialog_ = dialog;
    CreateFullScreenList(dialog, list_, kListId);
    SetWindowTextW(dialog, LocalisedText(nuv::kSearchResultsTitle));
    list_.NotifyTaps();
    // The file list is taken once; ShowResults then shows "0 of N" before any file is read.
    files_ = ListHistoryFiles();
    ShowResults();
    // The first step is posted rather than run here, so the dialog is shown before any file is
    // read.
    PostMessageW(dialog, kSearchStepMessage, 0, 0);
}

void CHistorySearchDlg::OnActivate(bool active) {
    // The old bar always goes, and a new one is made only on activation, so there is never more
    // than one.
    if (menuBar_ != nullptr) {
        DestroyWindow(menuBar_);
        menuBar_ = nullptr;
    }
    if (active) {
        menuBar_ = nuv::CreateBackSoftKeyBar(dialog_);
    }
}

// One history a step, each step from the message loop, so that the list shows what was
// found while the rest is searched, and the user can leave at any time.
void CHistorySearchDlg::SearchNext() {
    if (searched_ >= files_.size()) {
        return;
    }
    HistoryBytes history;
    // A file that cannot be read still counts as searched, but adds no results and no damaged
    // count.
    if (ReadHistoryBytesAt(files_[searched_], history) == kHistoryDone) {
        damaged_ += results_.Search(history, *query_).damaged;
    }
    ++searched_;
    ShowResults();
    // No further step is posted after the last file; with no files at all, the first step returns
    // at once and the status from OnInitDialog already says done.
    if (searched_ < files_.size()) {
        PostMessageW(dialog_, kSearchStepMessage, 0, 0);
    }
}

void CHistorySearchDlg::ShowResults() {
    // While files remain, the status gives files searched and total, such as 3 and 10; once all
    // are searched it gives matches and total files.
    CString status =
        searched_ < files_.size()
            ? LocalisedText(nuv::kSearchingText, {CountText(searched_), CountText(files_.size())})
            : LocalisedText(nuv::kSearchDoneText,
                            {CountText(results_.GetMatchCount()), CountText(files_.size())});
    if (damaged_ > 0) {
        status += u"\n";
        status += LocalisedText(nuv::kDamagedSkippedText, {CountText(damaged_)});
    }
    const LOGFONTW font = HistoryLineFont();
    // The list is emptied and rebuilt on every step; ResultMessages keeps its own vector of the
    // results so far.
    list_.LoadData({});
    list_.AddItem(status, font, kStatusColor, 1, 0);
    list_.AddItemSource(std::make_shared<ResultMessages>(results_.Get(), font));
    list_.ScrollToItem(0);
}

void CHistorySearchDlg::OpenResult(int item) {
    // Rows above the results or past their end, the status row among them, are ignored.
    const int index = item - kFirstResultRow;
    if (index < 0 || index >= static_cast<int>(results_.Get().size())) {
        return;
    }
    // A copy, so the viewer is given values that do not depend on results_ once it opens.
    const HistorySearchResult result = results_.Get()[static_cast<std::size_t>(index)];
    CHistoryDlg viewer;
    viewer.ShowFound(dialog_, result.contact, ownLabel_, *query_, result.message);
}

void SearchAllHistories(HWND parent, const CString& ownLabel) {
    // The prompt starts empty here, unlike the viewer's find, which offers its last words.
    const std::optional<CString> text = AskFindText(parent, nuv::kSearchAllPromptText, CString());
    if (!text) {
        return;
    }
    CHistorySearchDlg search;
    search.Show(parent, HistoryQuery(*text), ownLabel);
}
