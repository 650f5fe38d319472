/*
 * Shows the modal About dialog. ShowAboutBox keeps an AboutState on its own stack and passes its
 * address through DialogBoxParamW, which hands it to WM_INITDIALOG as lParam. OnInitDialog stores
 * that pointer in the dialog's DWL_USER slot so later messages can read it back, makes the dialog
 * full screen with a Done button, creates the Back soft-key bar and sets the localized line. The
 * Back command ends the dialog, and WM_DESTROY destroys the soft-key bar kept in the state.
 */
#include "AboutBox.h"

#include "AppGlobals.h"
#include "CLocalizationManager.h"
#include "CommandIds.h"
#include "ResourceIds.h"
#include "SoftKeyBar.h"
#include "StringIds.h"
#include "win32/windows.h"

namespace nuv {

namespace {

constexpr DWORD kFullScreenWithDone = 0x0D;  // SHIDIF_DONEBUTTON | SIZEDLGFULLSCREEN | SIPDOWN

struct AboutState {
    HWND dialog = nullptr;
    HWND menuBar = nullptr;
};

void OnInitDialog(HWND dialog, AboutState* state) {
    state->dialog = dialog;
    // Every later message finds the state through this slot, so the pointer is stored first.
    SetWindowLongW(dialog, DWL_USER, reinterpret_cast<LONG_PTR>(state));

    SHINITDLGINFO init{};
    init.dwMask = SHIDIM_FLAGS;
    init.hDlg = dialog;
    init.dwFlags = kFullScreenWithDone;
    SHInitDialog(&init);

    state->menuBar = CreateBackSoftKeyBar(dialog);
    SetDlgItemTextW(dialog, kAboutLine, CLocalizationManager::GetString(kAboutLineText));
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Read before the switch, so on WM_INITDIALOG this is not yet the stored pointer; only
    // WM_DESTROY uses it, and it checks for null.
    auto* state = reinterpret_cast<AboutState*>(GetWindowLongW(dialog, DWL_USER));
    switch (message) {
        case WM_INITDIALOG:
            OnInitDialog(dialog, reinterpret_cast<AboutState*>(lParam));
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == kBackCommand) {
                EndDialog(dialog, 2);
            }
            return TRUE;
        case WM_HOTKEY:
            if (HIWORD(static_cast<DWORD_PTR>(lParam)) == VK_ESCAPE) {
                SHSendBackToFocusWindow(message, wParam, lParam);
            }
            return TRUE;
        case WM_DESTROY:
            if (state != nullptr && state->menuBar != nullptr) {
                DestroyWindow(state->menuBar);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void ShowAboutBox(HWND parent) {
    // DialogBoxParamW returns only after the dialog has been destroyed, so this stack object
    // outlives every message that reads it.
    AboutState state;
    DialogBoxParamW(Globals().instance, MAKEINTRESOURCEW(kAboutDialog), parent, AboutProc,
                    reinterpret_cast<LPARAM>(&state));
}

}  // namespace nuv
