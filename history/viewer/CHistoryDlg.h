// The history viewer: a modal, full-screen dialog listing every stored message of one
// contact, each under a coloured heading with its sender and date, scrolled to the newest.
// It only reads the history file. The Back soft key closes it; the hardware Back key goes
// to the focused control.
#pragma once

#include "CCLItem.h"
#include "CListView.h"
#include "CString.h"
#include "win32/types.h"

class CHistoryDlg {
  public:
    CHistoryDlg() = default;
    virtual ~CHistoryDlg() = default;
    CHistoryDlg(const CHistoryDlg&) = delete;
    CHistoryDlg& operator=(const CHistoryDlg&) = delete;

    // Shows `contact`'s history over `parent` until the user leaves it; `ownLabel` heads
    // the user's own messages. Returns the dialog's end code (2 when left by Back).
    INT_PTR Show(HWND parent, CCLItem* contact, CString ownLabel);

  private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog(HWND dialog);
    void FillList();
    void OnActivate(bool active);

    HWND dialog_ = nullptr;
    CListView list_;
    CCLItem* contact_ = nullptr;
    CString ownLabel_;
    HWND menuBar_ = nullptr;
};

// Opens the viewer for `contact` over `parent` as the contact list and the conversation
// window do: only for a contact with a protocol, whose own label heads the user's messages.
void ShowContactHistory(HWND parent, CCLItem* contact);
