// The search across every history: a full-screen list of the messages that hold the words
// asked for, newest first, growing as each history is searched, under a line that says how
// far the search got. A tap on a message opens the viewer at it with the words marked.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "CListView.h"
#include "CString.h"
#include "HistoryQuery.h"
#include "HistorySearch.h"
#include "win32/types.h"

class CHistorySearchDlg {
  public:
    CHistorySearchDlg() = default;
    CHistorySearchDlg(const CHistorySearchDlg&) = delete;
    CHistorySearchDlg& operator=(const CHistorySearchDlg&) = delete;

    // Searches every history for `query` over `parent` until the user leaves the list;
    // `ownLabel` heads the user's own messages in the viewer.
    void Show(HWND parent, const HistoryQuery& query, CString ownLabel);

  private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog(HWND dialog);
    void OnActivate(bool active);
    // Searches the next history and shows what was found so far.
    void SearchNext();
    void ShowResults();
    void OpenResult(int item);

    HWND dialog_ = nullptr;
    HWND menuBar_ = nullptr;
    CListView list_;
    CString ownLabel_;
    std::optional<HistoryQuery> query_;
    std::vector<CString> files_;
    std::size_t searched_ = 0;
    std::size_t damaged_ = 0;
    HistorySearchResults results_{kMostResults};

    static constexpr std::size_t kMostResults = 500;
};

// Asks for the words to look for and, unless the user cancels, searches every history.
void SearchAllHistories(HWND parent, const CString& ownLabel);
