/*
 * Runs the list menu as a modal dialog built from an in-memory template without controls. Show
 * passes `this` as the dialog parameter; DialogProc stores it in the dialog's DWL_USER slot at
 * WM_INITDIALOG and reads it back for every later message. OnInitDialog sets up the full-screen
 * dialog and an empty soft-key bar, then creates the ListMenuView over the entries. The view's
 * events route picks to OnSelect, closing to EndDialog, and entering or leaving a sub-list to the
 * title. Top-level entries live in items_ and sub-entries in their parent's children, all held by
 * unique_ptr.
 */
#include "CListMenu.h"

#include "ListMenuView.h"
#include "win32/aygshell.h"
#include "win32/dialog.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

// The list runs as a modal dialog without controls; the view is added at its start.
struct alignas(4) EmptyDialogTemplate {
    DLGTEMPLATE head;
    WORD menu;
    WORD windowClass;
    WORD title;
};

// All sizes are zero and no controls are listed; the three zero WORDs after the header mean no
// menu, the predefined dialog class and an empty title. SHIDIF_SIZEDLG later sizes the window.
constexpr EmptyDialogTemplate kListDialog{{WS_POPUP, 0, 0, 0, 0, 0, 0}, 0, 0, 0};

}  // namespace

CListMenu::CListMenu(const CString& title) : title_(title) {}

CListMenu::~CListMenu() = default;

void CListMenu::OnSelect(CListMenuItem* /*item*/) {}

void CListMenu::AddItem(const CString& text, UINT id) {
    items_.push_back(std::make_unique<CListMenuItem>(text, id, this));
}

void CListMenu::AddPopupItem(const CString& text, const std::vector<CListMenuItem*>& items) {
    // The entry that opens the sub-list has id 0. Each adopted pointer gets this list menu as its
    // owner, whatever owner it was made with.
    auto entry = std::make_unique<CListMenuItem>(text, 0, this);
    for (CListMenuItem* item : items) {
        if (item != nullptr) {
            item->owner = this;
            entry->children.emplace_back(item);
        }
    }
    items_.push_back(std::move(entry));
}

int CListMenu::Show(HWND parent) {
    // DialogBoxIndirectParamW gives -1 when the dialog cannot be made, and a failed OnInitDialog
    // ends it with -1 too; either case returns 0. An end through IDOK or IDCANCEL returns 1.
    const INT_PTR result =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &kListDialog.head, parent, DialogProc,
                                reinterpret_cast<LPARAM>(this));
    // Once the dialog has closed the view is freed and window_ cleared, so GetHWND gives null
    // again.
    view_.reset();
    window_ = nullptr;
    return result == -1 ? 0 : 1;
}

void CListMenu::SetFocus() {
    if (view_ != nullptr && view_->GetHWND() != nullptr) {
        ::SetFocus(view_->GetHWND());
    }
}

INT_PTR CALLBACK CListMenu::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Returning FALSE keeps the dialog manager from moving the focus, leaving it on the view that
    // OnInitDialog focused.
    if (message == WM_INITDIALOG) {
        SetWindowLongW(dialog, DWL_USER, lParam);
        auto* menu = reinterpret_cast<CListMenu*>(lParam);
        if (!menu->OnInitDialog(dialog)) {
            EndDialog(dialog, -1);
        }
        // The focus is on the view already.
        return FALSE;
    }
    // Messages that arrive before WM_INITDIALOG find the slot still zero and get default handling.
    auto* menu = reinterpret_cast<CListMenu*>(GetWindowLongW(dialog, DWL_USER));
    if (menu == nullptr) {
        return FALSE;
    }
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        case WM_DESTROY:
            // The soft-key bar is destroyed with its dialog, so the next Show starts without one
            // and OnInitDialog creates a fresh bar.
            if (menu->menuBar_ != nullptr) {
                DestroyWindow(menu->menuBar_);
                menu->menuBar_ = nullptr;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

bool CListMenu::OnInitDialog(HWND dialog) {
    window_ = dialog;
    // Adds the Done button, sizes the dialog to the screen and lowers the input panel.
    SHINITDLGINFO init{SHIDIM_FLAGS, dialog, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLG | SHIDIF_SIPDOWN};
    SHInitDialog(&init);
    // An empty soft-key bar, so the owner's soft keys do not show under the list.
    SHMENUBARINFO bar{};
    bar.cbSize = sizeof(bar);
    bar.hwndParent = dialog;
    bar.dwFlags = SHCMBF_EMPTYBAR;
    bar.hInstRes = GetModuleHandleW(nullptr);
    if (SHCreateMenuBar(&bar)) {
        menuBar_ = bar.hwndMB;
    }
    // The view reads the entries in items_ and calls back through `this`; Show frees it once the
    // dialog has ended.
    view_ = std::make_unique<ListMenuView>(
        items_,
        ListMenuView::Events{[this](CListMenuItem& item) { OnSelect(&item); },
                             [this] { EndDialog(window_, IDCANCEL); },
                             [this](const CListMenuItem* openedFrom) { ShowTitleOf(openedFrom); }});
    // A false result makes DialogProc end the dialog with -1, which Show reports as 0.
    if (!view_->Create(dialog)) {
        return false;
    }
    // The list opens on its own title; later the view passes the entry whose sub-list it opened,
    // or null on returning to the top list.
    ShowTitleOf(nullptr);
    ::SetFocus(view_->GetHWND());
    return true;
}

void CListMenu::ShowTitleOf(const CListMenuItem* openedFrom) {
    SetWindowTextW(window_, openedFrom != nullptr ? openedFrom->text : title_);
}
