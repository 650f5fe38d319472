// SHInitDialog and SHDoneButton: full-screen dialogs with the OK button.
#include "aygshell/done_button.h"
#include "aygshell/menu_bar.h"
#include "win32/aygshell.h"
#include "win32/kernel.h"
#include "win32/user.h"

BOOL SHInitDialog(PSHINITDLGINFO info) {
    if (info == nullptr || !IsWindow(info->hDlg)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!(info->dwMask & SHIDIM_FLAGS)) {
        return TRUE;
    }
    const DWORD flags = info->dwFlags;
    if (flags & (SHIDIF_SIZEDLG | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_FULLSCREENNOMENUBAR)) {
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        // Only FULLSCREENNOMENUBAR covers the menu bar's row; the other sizes leave it free
        // so that a bar made afterwards hides nothing of the dialog.
        if (!(flags & SHIDIF_FULLSCREENNOMENUBAR)) {
            work.bottom -= platform::aygshell::MenuBarHeight();
        }
        SetWindowPos(info->hDlg, nullptr, work.left, work.top, work.right - work.left,
                     work.bottom - work.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (flags & SHIDIF_DONEBUTTON) {
        platform::aygshell::ShowDoneButton(info->hDlg, true);
    }
    return TRUE;
}

BOOL SHDoneButton(HWND hwnd, DWORD state) {
    if (!IsWindow(hwnd) || (state != SHDB_SHOW && state != SHDB_HIDE)) {
        return FALSE;
    }
    return platform::aygshell::ShowDoneButton(hwnd, state == SHDB_SHOW) ? TRUE : FALSE;
}
