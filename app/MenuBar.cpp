/*
 * Builds the main window's soft-key menu bar. RebuildMenuBar destroys the old bar, then makes a
 * two-key bar when the selected row has a menu, or a one-key bar otherwise. It records the handle
 * in the contact list and in the globals before filling the popups, because the popups are looked
 * up through Globals().menuBarHandle. LabelMainMenu sets the main popup's texts and calls
 * FillMainMenu, which inserts the protocol submenu at position 0 and sets check marks. Each time
 * the main popup opens, the conversations submenu from the previous opening is removed and a fresh
 * one is inserted at position 1.
 */
#include "MenuBar.h"

#include <array>
#include <vector>

#include "AppGlobals.h"
#include "CCLItem.h"
#include "CContactListCtrl.h"
#include "CItemInterface.h"
#include "CLocalizationManager.h"
#include "CommandIds.h"
#include "ProcessObjects.h"
#include "ProtocolPopup.h"
#include "ResourceIds.h"
#include "SoftKeyBar.h"
#include "StringIds.h"
#include "win32/windows.h"

namespace nuv {

namespace {

constexpr UINT kConversationsPosition = 1;
constexpr WCHAR kProtocolSubmenuTitle[] = u"ICQ";

struct ItemText {
    UINT command;
    UINT textId;
};
// The first entry gates the others: LabelMainMenu sets the rest only when the first text could be
// set.
constexpr std::array<ItemText, 6> kMainPopupTexts = {{
    {kShowGroupsCommand, kShowGroupsText},
    {kHideOfflineCommand, kHideOfflineText},
    {kSearchAllHistoriesCommand, kSearchAllHistoriesText},
    {kExitCommand, kExitText},
    {kSettingsCommand, kSettingsText},
    {kAboutCommand, kAboutText},
}};

// Steps shared by both layouts: the main soft key, the main popup's texts, its submenus.
void LabelMainMenu(HWND menuBar) {
    SetSoftKeyText(menuBar, kMainMenuSoftKey, CLocalizationManager::GetString(kMainMenuText));
    HMENU mainPopup = MainPopup();
    // The remaining texts are set only when the first one could be.
    if (SetMenuItemText(mainPopup, kMainPopupTexts[0].command,
                        CLocalizationManager::GetString(kMainPopupTexts[0].textId))) {
        for (std::size_t i = 1; i < kMainPopupTexts.size(); ++i) {
            SetMenuItemText(mainPopup, kMainPopupTexts[i].command,
                            CLocalizationManager::GetString(kMainPopupTexts[i].textId));
        }
    }
    FillMainMenu(mainPopup);
}

void FillRowMenu(HMENU rowPopup, const CMenuInfo& menu) {
    // The popup's first item is removed before the row's items are appended.
    DeleteMenu(rowPopup, 0, MF_BYPOSITION);
    UINT nextId = kRowMenuFirstId;
    for (const CMenuItemInfo& item : menu.items) {
        // Callback items take consecutive ids from kRowMenuFirstId, while command items keep their
        // own id: items [callback, command, callback] get kRowMenuFirstId, commandId,
        // kRowMenuFirstId + 1.
        const bool appended =
            item.callback != nullptr
                ? AppendCallbackItem(rowPopup, nextId++, item.caption, item.callback)
                : AppendMenuW(rowPopup, MF_STRING, item.commandId, item.caption) != FALSE;
        if (!appended) {
            // Stops at the first failed append; the items already appended stay.
            return;
        }
    }
}

void RecordMenuBar(CContactListCtrl& control, HWND menuBar) {
    control.SetMenuBar(menuBar);
    Globals().menuBarHandle = menuBar;
}

// The main window gives up the menu bar's height once, when the first bar appears.
void ShrinkParentOnce(HWND parent, HWND menuBar) {
    AppGlobals& globals = Globals();
    // The flag goes back to true only through ResetGlobals, so later rebuilds do not shrink the
    // window again.
    if (menuBar == nullptr || !globals.firstMenuBar) {
        return;
    }
    RECT parentRect{};
    RECT barRect{};
    GetWindowRect(parent, &parentRect);
    GetWindowRect(menuBar, &barRect);
    // A window 320 high with a bar 26 high becomes 294 high, at the same position.
    MoveWindow(parent, parentRect.left, parentRect.top, parentRect.right - parentRect.left,
               (parentRect.bottom - parentRect.top) - (barRect.bottom - barRect.top), TRUE);
    globals.firstMenuBar = false;
}

HMENU PopupOfButton(UINT command, int fallbackPosition) {
    return PopupOfSoftKey(Globals().menuBarHandle, command, fallbackPosition);
}

// The list of open conversations a previous opening of the main popup inserted, if any.
void RemoveConversationsSubmenu(HMENU mainPopup) {
    HMENU listed = GetSubMenu(mainPopup, kConversationsPosition);
    // The submenu is recognized as ours by the id of its first item, so any other submenu at this
    // position is left alone.
    if (listed != nullptr && GetMenuItemID(listed, 0) == kConversationMenuFirstId) {
        DeleteMenu(mainPopup, kConversationsPosition, MF_BYPOSITION);
    }
}

// The contacts that have a conversation, to open one of them; false when a step failed.
bool InsertConversationsSubmenu(HMENU mainPopup) {
    std::vector<CCLItem*> contacts;
    // With no conversations no submenu is inserted, and this counts as success.
    if (Objects().chat.ListConversations(contacts) == 0) {
        return true;
    }
    HMENU popup = CreatePopupMenu();
    if (popup == nullptr) {
        return false;
    }
    UINT nextId = kConversationMenuFirstId;
    for (CCLItem* contact : contacts) {
        // Items get ids from kConversationMenuFirstId upward, and each item's data holds the
        // contact pointer.
        if (!AppendItemWithData(popup, nextId++, contact->GetDisplayName(),
                                reinterpret_cast<ULONG_PTR>(contact))) {
            DestroyMenu(popup);
            return false;
        }
    }
    // Once inserted, the popup belongs to the main popup; on failure it is destroyed here.
    if (!InsertMenuW(mainPopup, kConversationsPosition, MF_BYPOSITION | MF_POPUP | MF_STRING,
                     reinterpret_cast<UINT_PTR>(popup),
                     CLocalizationManager::GetString(kConversationsSubmenuText))) {
        DestroyMenu(popup);
        return false;
    }
    return true;
}

}  // namespace

HMENU MainPopup() {
    return PopupOfButton(kMainMenuSoftKey, 0);
}

void ListConversationsOnOpening(HMENU popup) {
    // Only the main popup gets the list; other popups pass through.
    if (popup == nullptr || popup != MainPopup()) {
        return;
    }
    RemoveConversationsSubmenu(popup);
    InsertConversationsSubmenu(popup);
}

HMENU RowPopup() {
    return PopupOfButton(kRowMenuSoftKey, 1);
}

void RebuildMenuBar(CContactListCtrl& control, HWND parent, CItemInterface* row) {
    if (HWND old = control.GetMenuBar()) {
        DestroyWindow(old);
        // The stale handle is cleared before the new bar is created, so a failed creation leaves
        // no destroyed handle recorded.
        RecordMenuBar(control, nullptr);
    }
    // A null row gives an empty menu and therefore the one-key layout.
    const CMenuInfo rowMenu = row != nullptr ? row->GetMenu() : CMenuInfo{};
    HWND menuBar = nullptr;
    if (!rowMenu.items.empty()) {
        menuBar = CreateSoftKeyBar(parent, kTwoSoftKeyMenuBar);
        if (menuBar == nullptr) {
            return;
        }
        RecordMenuBar(control, menuBar);
        // If the row caption cannot be set, the main menu stays unlabelled and the window is not
        // shrunk.
        if (!SetSoftKeyText(menuBar, kRowMenuSoftKey, rowMenu.caption)) {
            return;
        }
        LabelMainMenu(menuBar);
        FillRowMenu(RowPopup(), rowMenu);
    } else {
        menuBar = CreateSoftKeyBar(parent, kOneSoftKeyMenuBar);
        if (menuBar == nullptr) {
            return;
        }
        RecordMenuBar(control, menuBar);
        LabelMainMenu(menuBar);
    }
    // Reached by both layouts once the bar exists.
    ShrinkParentOnce(parent, menuBar);
}

void FillMainMenu(HMENU mainPopup) {
    ProcessObjects& objects = Objects();
    const CMenuInfo protocolMenu = objects.protocol.GetMenu();
    if (!protocolMenu.items.empty()) {
        UINT nextId = kProtocolMenuFirstId;
        HMENU popup = BuildProtocolPopup(protocolMenu, nextId);
        // If the protocol submenu fails, the check marks are skipped.
        if (popup == nullptr ||
            !InsertMenuW(mainPopup, 0, MF_BYPOSITION | MF_POPUP | MF_STRING,
                         reinterpret_cast<UINT_PTR>(popup), kProtocolSubmenuTitle)) {
            return;
        }
    }
    // Marks are only set, never cleared.
    if (objects.contactList.GetShowGroups() != 0) {
        CheckMenuItem(mainPopup, kShowGroupsCommand, MF_BYCOMMAND | MF_CHECKED);
    }
    if (objects.contactList.GetHideOffline() != 0) {
        CheckMenuItem(mainPopup, kHideOfflineCommand, MF_BYCOMMAND | MF_CHECKED);
    }
}

}  // namespace nuv
