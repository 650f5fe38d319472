// The settings list: one entry per preference page, the conversation pages in a sub-list.
// Picking an entry opens its page as a modal full-screen dialog over the list; after the
// page the keys go back to the list.
//
//     CPreferencesDlg preferences(fontReceivers);
//     preferences.Show(mainWindow);  // returns when the user leaves the list
#pragma once

#include "CListMenu.h"
#include "FontReceivers.h"
#include "win32/types.h"

class CPreferencesDlg : public CListMenu {
  public:
    explicit CPreferencesDlg(nuv::FontReceivers fontReceivers);
    ~CPreferencesDlg() override;

    void OnSelect(CListMenuItem* item) override;

  private:
    nuv::FontReceivers fontReceivers_;
    // The soft-key bar of the page that is open and active.
    HWND pageMenuBar_ = nullptr;
};
