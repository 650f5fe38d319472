/*
 * Shared by the viewer and the search results. CreateFullScreenList sizes the dialog to the screen
 * before reading its client area, so the list fills it; OK leaves only when there is no soft-key
 * bar; only Escape hot keys are handed to the focused window.
 */
#include "FullScreenList.h"

#include "CommandIds.h"
#include "win32/windows.h"

namespace {

constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP;

}  // namespace

void CreateFullScreenList(HWND dialog, CListView& list, UINT listId) {
    SHINITDLGINFO init{};
    init.dwMask = SHIDIM_FLAGS;
    init.hDlg = dialog;
    init.dwFlags = SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN;
    SHInitDialog(&init);
    RECT client{};
    GetClientRect(dialog, &client);
    list.Create(kListStyle, client, dialog, listId);
}

bool LeavesFullScreenList(UINT command, HWND menuBar) {
    return command == nuv::kBackCommand || (command == IDOK && menuBar == nullptr);
}

void PassBackKey(UINT message, WPARAM wParam, LPARAM lParam) {
    if (HIWORD(static_cast<DWORD_PTR>(lParam)) == VK_ESCAPE) {
        SHSendBackToFocusWindow(message, wParam, lParam);
    }
}
