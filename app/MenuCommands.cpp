#include "MenuCommands.h"

#include <algorithm>

#include "AppGlobals.h"
#include "CCLItem.h"
#include "CItemInterface.h"
#include "CStatusToolbar.h"
#include "CommandIds.h"
#include "MenuBar.h"
#include "OpenConversation.h"
#include "ProcessObjects.h"
#include "ProtocolPopup.h"
#include "win32/windows.h"

namespace nuv {

namespace {

constexpr int kBelowToolbar = 26;

// Just below the toolbar, so the popup leaves the status button it came from in sight: 26
// pixels under the main window's top on the handheld's screen, the toolbar's real bottom
// edge on a denser screen, where the toolbar is taller.
int PopupTop(HWND mainWindow) {
    RECT window{};
    GetWindowRect(mainWindow, &window);
    int top = window.top + kBelowToolbar;
    if (HWND toolbar = Objects().statusToolbar.GetWindow()) {
        RECT bar{};
        GetWindowRect(toolbar, &bar);
        top = std::max(top, static_cast<int>(bar.bottom));
    }
    return top;
}

bool InRange(WPARAM value, UINT first, UINT size) {
    return value >= first && value < first + size;
}

void CallMenuCallback(HMENU menu, UINT command, CItemInterface* row) {
    if (ProtocolMenuCallback callback = MenuItemCallback(menu, command)) {
        callback(&Objects().protocol, row);
    }
}

void ShowStatusPopup(HWND mainWindow) {
    const CMenuInfo statusMenu = Objects().protocol.GetStatusMenu();
    AppGlobals& globals = Globals();
    if (globals.statusMenuHandle != nullptr) {
        DestroyMenu(globals.statusMenuHandle);
        globals.statusMenuHandle = nullptr;
    }
    UINT nextId = kStatusMenuFirstId;
    globals.statusMenuHandle = BuildProtocolPopup(statusMenu, nextId);
    if (globals.statusMenuHandle == nullptr) {
        return;
    }
    RECT window{};
    GetWindowRect(mainWindow, &window);
    TrackPopupMenuEx(globals.statusMenuHandle, TPM_LEFTALIGN | TPM_TOPALIGN, window.left,
                     PopupTop(mainWindow), mainWindow, nullptr);
}

}  // namespace

bool HandleRangeCommand(HWND mainWindow, WPARAM wParam) {
    const auto command = static_cast<UINT>(wParam);
    if (InRange(wParam, kProtocolMenuFirstId, kRangeSize)) {
        CallMenuCallback(MainPopup(), command, nullptr);
    } else if (InRange(wParam, kConversationMenuFirstId, kRangeSize)) {
        // The conversation window tells the main window to rebuild its menu bar when it ends.
        // A contact deleted since the menu was built has no conversation any more.
        auto* contact = reinterpret_cast<CCLItem*>(MenuItemData(MainPopup(), command));
        if (contact != nullptr && Objects().chat.FindState(contact) != nullptr &&
            contact->GetProtocol() != nullptr) {
            OpenConversationWith(mainWindow, contact);
        }
    } else if (InRange(wParam, kStatusMenuFirstId, kRangeSize)) {
        CallMenuCallback(Globals().statusMenuHandle, command, nullptr);
    } else if (InRange(wParam, kRowMenuFirstId, kRowMenuRangeSize)) {
        if (CItemInterface* row = Objects().contactList.GetSelectedItem()) {
            CallMenuCallback(RowPopup(), command, row);
        }
    } else if (wParam == kFirstStatusCommand) {
        ShowStatusPopup(mainWindow);
    } else {
        return false;
    }
    return true;
}

}  // namespace nuv
