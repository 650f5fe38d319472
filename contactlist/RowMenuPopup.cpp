/*
 * Uses the shell's gesture recognizer to detect a tap-and-hold, and opens the row menu from the
 * parent's menu bar as a popup at the tapped point.
 */
#include "RowMenuPopup.h"

#include "CommandIds.h"
#include "win32/aygshell.h"
#include "win32/menu.h"
#include "win32/user.h"

namespace nuv {

constexpr int kRowMenuPopupIndex = 1;

bool IsTapAndHold(HWND window, POINT clientPoint) {
    SHRGINFO gesture{};
    gesture.cbSize = sizeof(SHRGINFO);
    gesture.hwndClient = window;
    gesture.ptDown = clientPoint;
    gesture.dwFlags = SHRG_RETURNCMD;
    return SHRecognizeGesture(&gesture) == GN_CONTEXTMENU;
}

void ShowRowMenu(HWND parent, HWND window, POINT clientPoint) {
    HWND menuBar = SHFindMenuBar(parent);
    if (menuBar == nullptr) {
        return;
    }
    auto rowMenu =
        reinterpret_cast<HMENU>(SendMessageW(menuBar, SHCMBM_GETSUBMENU, 0, kRowMenuSoftKey));
    // Without a soft-key submenu, the popup at index 1 of the bar's own menu is used.
    if (rowMenu == nullptr) {
        auto barMenu = reinterpret_cast<HMENU>(SendMessageW(menuBar, SHCMBM_GETMENU, 0, 0));
        rowMenu = GetSubMenu(barMenu, kRowMenuPopupIndex);
    }
    if (rowMenu == nullptr) {
        return;
    }
    // TrackPopupMenuEx takes screen coordinates.
    POINT screen = clientPoint;
    ClientToScreen(window, &screen);
    TrackPopupMenuEx(rowMenu, 0, screen.x, screen.y, parent, nullptr);
}

}  // namespace nuv
