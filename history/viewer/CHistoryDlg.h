// The history viewer: a modal, full-screen dialog listing every stored message of one
// contact, each under a coloured heading with its sender and date, scrolled to the newest.
// The Back soft key closes it; the hardware Back key goes to the focused control. Its
// Tools soft key finds words in the history (newest match first, then older and newer
// ones, each shown and marked), exports it to My Documents and removes it.
#pragma once

#include <memory>
#include <optional>

#include "CCLItem.h"
#include "CListView.h"
#include "CString.h"
#include "HistoryFile.h"
#include "HistoryFinder.h"
#include "HistoryQuery.h"
#include "win32/types.h"

class HistoryMessages;

class CHistoryDlg {
  public:
    CHistoryDlg() = default;
    virtual ~CHistoryDlg() = default;
    CHistoryDlg(const CHistoryDlg&) = delete;
    CHistoryDlg& operator=(const CHistoryDlg&) = delete;

    // Shows `contact`'s history over `parent` until the user leaves it; `ownLabel` heads
    // the user's own messages. Returns the dialog's end code (2 when left by Back).
    INT_PTR Show(HWND parent, CCLItem* contact, CString ownLabel);
    // Shows the history of `contact` with `match` found and marked in its message
    // `message` (numbered as HistoryFinder numbers them) instead of the newest message.
    INT_PTR ShowFound(HWND parent, HistoryContact contact, CString ownLabel,
                      const HistoryQuery& query, int message);

  private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Run(HWND parent);
    void OnInitDialog(HWND dialog);
    void FillList();
    void OnActivate(bool active);
    void OnCommand(UINT command);

    // Finding (CHistoryDlgFind.cpp).
    void OnFind();
    // From the match shown on; asks for the words first when there are none yet.
    void OnFindOlder();
    void OnFindNewer();
    HistoryFinder& Finder();
    // Shows and marks the query in message `found`, or tells the user `notFound`.
    void ShowMatch(std::optional<int> found, UINT notFound);
    void Mark(std::optional<int> message);
    void Tell(UINT caption, const CString& text) const;

    // The file (CHistoryDlgFile.cpp).
    void OnExport();
    void OnExportAll();
    void OnRemove();

    HWND dialog_ = nullptr;
    CListView list_;
    HistoryContact contact_;
    CString ownLabel_;
    HWND menuBar_ = nullptr;
    std::shared_ptr<const HistoryBytes> history_;
    std::shared_ptr<HistoryMessages> messages_;
    std::optional<HistoryFinder> finder_;
    std::optional<HistoryQuery> query_;
    int match_ = -1;   // the message marked, or -1
    int openAt_ = -1;  // the message to show first, or -1 for the newest
};

// Opens the viewer for `contact` over `parent` as the contact list and the conversation
// window do: only for a contact with a protocol, whose own label heads the user's messages.
void ShowContactHistory(HWND parent, CCLItem* contact);
