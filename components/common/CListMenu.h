// A full-screen list of entries with sub-lists, as the handheld's settings lists look:
// the pad moves the selection (Up/Down), Enter or Right picks, Left or Back returns from
// a sub-list; a tap picks the entry under the stylus. Back on the top list, or the "ok"
// button of the navigation bar, closes the list. The navigation bar shows the list's title,
// or inside a sub-list the text of the entry that opened it.
//
// Use: derive, override OnSelect, add the entries, then Show:
//
//     class CPages : public CListMenu {
//         void OnSelect(CListMenuItem* item) override { ... item->id ... }
//     };
//     CPages pages;
//     pages.AddItem(u"Sound", 10003);
//     pages.AddPopupItem(u"Conversation", {new CListMenuItem(u"Font", 10006, &pages),
//                                          new CListMenuItem(u"Sending", 10007, &pages)});
//     pages.Show(mainWindow);  // returns when the list closes
//
// OnSelect may run a modal dialog owned by GetHWND(); afterwards SetFocus gives the keys
// back to the list.
#pragma once

#include <memory>
#include <vector>

#include "CListMenuItem.h"
#include "CString.h"
#include "win32/types.h"

class ListMenuView;

class CListMenu {
  public:
    explicit CListMenu(const CString& title = CString());
    virtual ~CListMenu();
    CListMenu(const CListMenu&) = delete;
    CListMenu& operator=(const CListMenu&) = delete;

    // The selection handler: called with the picked entry (one without a sub-list) while
    // the list is shown. The entry stays owned by the list menu.
    virtual void OnSelect(CListMenuItem* item);

    // Appends a plain entry to the top list.
    void AddItem(const CString& text, UINT id);
    // Appends an entry that opens a sub-list of `items`, heap entries that the list menu
    // owns from now on (null pointers are skipped). An entry without items in its
    // sub-list behaves as a plain entry with id 0.
    void AddPopupItem(const CString& text, const std::vector<CListMenuItem*>& items);

    // Shows the list full screen, modal over `parent`, and returns when it closes: 1, or 0
    // when its window could not be made. The list starts on the top list's first entry.
    int Show(HWND parent);
    // The list's top-level window while it is shown, otherwise null.
    HWND GetHWND() const { return window_; }
    // Gives the keyboard focus to the list (after a dialog that OnSelect ran).
    void SetFocus();

  private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    bool OnInitDialog(HWND dialog);
    void ShowTitleOf(const CListMenuItem* openedFrom);

    CString title_;
    CListMenuItems items_;
    HWND window_ = nullptr;
    HWND menuBar_ = nullptr;
    std::unique_ptr<ListMenuView> view_;
};
