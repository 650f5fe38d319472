// TrackPopupMenu(Ex) and what the automation driver sees of the tracked menu.
#include "menu/open_menus.h"
#include "menu/popup_session.h"
#include "user/open_boxes.h"
#include "win32/kernel.h"
#include "win32/user.h"

// Refuses with ERROR_INVALID_PARAMETER when the menu is unknown, a popup is already tracked, or a
// message box is open. The session lives in an inner block, so it is destroyed before
// WM_EXITMENULOOP is sent. The owner gets the exit notice even when the menu could not be opened.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS) {
    if (platform::menu::FindMenu(menu) == nullptr || platform::menu::PopupSession::Current() ||
        platform::user::MessageBoxIsOpen()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SendMessageW(owner, WM_ENTERMENULOOP, TRUE, 0);
    bool opened = false;
    std::optional<UINT> chosen;
    {
        platform::menu::PopupSession session(owner, flags);
        opened = session.OpenTop(menu, {x, y});
        if (opened) {
            chosen = session.Run();
        }
    }
    SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
    if (!opened) {
        return FALSE;
    }
    // With TPM_RETURNCMD the command is returned directly, and 0 means dismissed. Otherwise it is
    // posted as WM_COMMAND with its low 16 bits in the low word and 0 in the high word.
    if (flags & TPM_RETURNCMD) {
        return chosen ? static_cast<BOOL>(*chosen) : 0;
    }
    if (chosen) {
        PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(*chosen), 0), 0);
    }
    return TRUE;
}

// The reserved value and the rectangle are ignored.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

// Returns FALSE when nothing is tracked.
BOOL EndMenu() {
    platform::menu::PopupSession* session = platform::menu::PopupSession::Current();
    if (session == nullptr) {
        return FALSE;
    }
    session->Dismiss();
    return TRUE;
}

namespace platform::menu {

// Lists every item of every open level, where level 0 is the top popup. Item rectangles are moved
// from client to screen coordinates by the level window's top-left corner. A level whose menu is
// gone adds no items but still counts towards the next level's index.
std::vector<OpenMenuItem> OpenMenuItems() {
    std::vector<OpenMenuItem> result;
    const PopupSession* session = PopupSession::Current();
    if (session == nullptr) {
        return result;
    }
    int levelIndex = 0;
    for (const OpenLevel& level : session->Levels()) {
        const Menu* menu = FindMenu(level.menu);
        for (std::size_t i = 0; menu != nullptr && i < menu->items.size() && i < level.items.size();
             ++i) {
            const MenuItem& item = menu->items[i];
            OpenMenuItem open;
            open.level = levelIndex;
            open.text = item.text;
            open.rect = level.items[i];
            OffsetRect(&open.rect, level.screenRect.left, level.screenRect.top);
            open.separator = item.IsSeparator();
            open.grayed = item.IsGrayed();
            open.checked = item.IsChecked();
            open.hasSubmenu = item.submenu != nullptr;
            result.push_back(open);
        }
        ++levelIndex;
    }
    return result;
}

}  // namespace platform::menu
