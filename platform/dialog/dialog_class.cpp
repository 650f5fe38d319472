// The dialog window class: DefDlgProcW calls the dialog procedure kept in DWL_DLGPROC and
// does the default dialog work for what it leaves alone.
#include "controls/window_class.h"
#include "dialog/dialog_state.h"
#include "dialog/standard_controls.h"
#include "win32/dialog.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace platform::dialog {

namespace {

// Messages whose dialog-procedure result is the message result itself, not DWL_MSGRESULT.
bool ReturnsProcResult(UINT message) {
    // The range test relies on the WM_CTLCOLOR messages being numbered contiguously from
    // WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC.
    return message == WM_INITDIALOG ||
           (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

void RestoreFocus(HWND dialog, DialogState* state) {
    // Prefers the control that had focus when the dialog last went inactive, if it is still a
    // child; otherwise the first reachable tab stop.
    HWND target =
        state != nullptr && state->lastFocus != nullptr && IsChild(dialog, state->lastFocus)
            ? state->lastFocus
            : GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target != nullptr) {
        SetFocus(target);
    }
}

void MoveFocus(HWND dialog, WPARAM wParam, LPARAM lParam) {
    // A nonzero low word of lParam means wParam is the target control; otherwise wParam gives the
    // direction from the focused control, nonzero meaning backwards.
    HWND target = LOWORD(static_cast<DWORD_PTR>(lParam)) != 0
                      ? reinterpret_cast<HWND>(wParam)
                      : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
    if (target != nullptr) {
        SetFocus(target);
    }
}

LRESULT DefaultDialogWork(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState* state = FindDialogState(dialog);
    switch (message) {
        case WM_CLOSE:
            // Closing acts as pressing Cancel: the dialog procedure receives an IDCANCEL command.
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return 0;
        case WM_SETFONT:
            if (state != nullptr) {
                state->font = reinterpret_cast<HFONT>(wParam);
            }
            return 0;
        case WM_GETFONT:
            return state != nullptr ? reinterpret_cast<LRESULT>(state->font) : 0;
        case WM_ACTIVATE:
            // Deactivation remembers the focused child so the next activation can give focus back
            // to it.
            if (LOWORD(wParam) == WA_INACTIVE) {
                if (state != nullptr && IsChild(dialog, GetFocus())) {
                    state->lastFocus = GetFocus();
                }
            } else {
                RestoreFocus(dialog, state);
            }
            return 0;
        case WM_SETFOCUS:
            RestoreFocus(dialog, state);
            return 0;
        case WM_NEXTDLGCTL:
            MoveFocus(dialog, wParam, lParam);
            return 0;
        case WM_NCDESTROY:
            // The state is dropped here so every earlier message, WM_DESTROY included, can still
            // find it.
            RemoveDialogState(dialog);
            return DefWindowProcW(dialog, message, wParam, lParam);
        default:
            return DefWindowProcW(dialog, message, wParam, lParam);
    }
}

bool RegisterDialogClass() {
    return controls::RegisterShellClass(
        {kDialogClass, DefDlgProcW, 0, DLGWINDOWEXTRA,
         reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1))});
}

}  // namespace

bool RegisterDialogClasses() {
    // The function-local static runs registration only on the first call; a failure is remembered
    // and later calls return false without retrying.
    static const bool registered = RegisterDialogClass() && RegisterStandardControls();
    return registered;
}

}  // namespace platform::dialog

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto proc = reinterpret_cast<DLGPROC>(GetWindowLongW(dialog, DWL_DLGPROC));
    if (proc != nullptr) {
        // DWL_MSGRESULT is cleared first so a value left from an earlier message is not returned
        // as this one's answer.
        SetWindowLongW(dialog, DWL_MSGRESULT, 0);
        const INT_PTR handled = proc(dialog, message, wParam, lParam);
        // WM_INITDIALOG's result is used even when zero, because zero tells
        // CreateDialogFromTemplate not to focus the first control.
        if (handled != 0 || message == WM_INITDIALOG) {
            // The procedure may have destroyed the dialog, so no window long is read from it then.
            if (!IsWindow(dialog)) {
                return handled;
            }
            const LONG_PTR stored = GetWindowLongW(dialog, DWL_MSGRESULT);
            // A dialog code returned straight from the procedure is taken as the answer too.
            if (message == WM_GETDLGCODE && stored == 0) {
                return handled;
            }
            return platform::dialog::ReturnsProcResult(message) ? handled : stored;
        }
    }
    // No procedure, or one returning zero, leaves the message to the default dialog work.
    return platform::dialog::DefaultDialogWork(dialog, message, wParam, lParam);
}
