/*
 * Runs a SettingPage as a modal dialog. RunSettingPage puts the page and the caller's menu-bar
 * slot into an OpenPage on its stack. The dialog procedure stores that in DWL_USER at
 * WM_INITDIALOG and reads it back on every later message. OK calls the page's store and reports
 * the result; Back closes without storing.
 */
#include "SettingPageDialog.h"

#include "CLocalizationManager.h"
#include "PageFrame.h"
#include "win32/windows.h"

namespace nuv {

namespace {

// Lives on RunSettingPage's stack for the whole modal loop, so the pointer kept in the dialog
// stays valid until the dialog ends.
struct OpenPage {
    const SettingPage* page;
    HWND* menuBar;
};

void DropMenuBar(OpenPage& open) {
    if (*open.menuBar != nullptr) {
        DestroyWindow(*open.menuBar);
        *open.menuBar = nullptr;
    }
}

void OnInitDialog(HWND dialog, OpenPage& open) {
    SetWindowLongW(dialog, DWL_USER, reinterpret_cast<LONG_PTR>(&open));
    InitPageDialog(dialog);
    SetWindowTextW(dialog, CLocalizationManager::GetString(open.page->title));
    for (const ControlText& text : open.page->texts) {
        SetDlgItemTextW(dialog, text.control, CLocalizationManager::GetString(text.text));
    }
    open.page->load(dialog);
}

INT_PTR CALLBACK SettingPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        OnInitDialog(dialog, *reinterpret_cast<OpenPage*>(lParam));
        return TRUE;
    }
    // Messages that arrive before WM_INITDIALOG find no OpenPage and get default handling.
    auto* open = reinterpret_cast<OpenPage*>(GetWindowLongW(dialog, DWL_USER));
    if (open == nullptr) {
        return FALSE;
    }
    switch (PageActionOf(message, wParam, lParam)) {
        case PageAction::kStore:
            ReportSaveResult(dialog, open->page->store(dialog));
            EndDialog(dialog, 1);
            return TRUE;
        case PageAction::kLeave:
            EndDialog(dialog, 2);
            return TRUE;
        case PageAction::kNone:
            break;
    }
    switch (message) {
        case WM_ACTIVATE:
            // The old bar is destroyed first, so each activation leaves at most one bar.
            DropMenuBar(*open);
            if (LOWORD(wParam) != WA_INACTIVE) {
                *open->menuBar = CreatePageSoftKeys(dialog);
                return *open->menuBar != nullptr ? TRUE : FALSE;
            }
            return TRUE;
        case WM_COMMAND:
            // Other commands, such as a check box being clicked, go to the page's own handler when
            // it has one.
            if (open->page->command != nullptr) {
                open->page->command(dialog, wParam);
            }
            return TRUE;
        case WM_DESTROY:
            DropMenuBar(*open);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

INT_PTR RunSettingPage(const SettingPage& page, HWND owner, HWND& menuBar) {
    OpenPage open{&page, &menuBar};
    return RunPageTemplate(page.dialog, owner, SettingPageProc, reinterpret_cast<LPARAM>(&open));
}

}  // namespace nuv
