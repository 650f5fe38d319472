// Command ids: the soft keys and items of the resource menus, the commands that child
// windows send their parent, and the id ranges of the menus the program builds itself.
#pragma once

#include "win32/types.h"

namespace nuv {

// Main window: the soft keys and the fixed items of the main popup.
inline constexpr UINT kMainMenuSoftKey = 139;
inline constexpr UINT kRowMenuSoftKey = 32783;
inline constexpr UINT kShowGroupsCommand = 32784;
inline constexpr UINT kHideOfflineCommand = 32785;
inline constexpr UINT kExitCommand = 32786;
inline constexpr UINT kSettingsCommand = 32796;
inline constexpr UINT kAboutCommand = 32802;
inline constexpr UINT kSearchAllHistoriesCommand = 32813;

// Main window: the contact list control asks it to open the selected contact; a row-menu
// item that the protocol gives without a callback asks for the selected contact's history.
inline constexpr UINT kOpenSelectedContactCommand = 1;
inline constexpr UINT kContactHistoryCommand = 2;

// Main window: each built menu numbers its callback items from the start of its own range.
inline constexpr UINT kProtocolMenuFirstId = 10000;
inline constexpr UINT kConversationMenuFirstId = 11000;  // the open conversations
inline constexpr UINT kStatusMenuFirstId = 12000;
inline constexpr UINT kRowMenuFirstId = 50000;
inline constexpr UINT kRangeSize = 1000;
inline constexpr UINT kRowMenuRangeSize = 10000;

// Main window: the status toolbar's buttons; protocol i's status button is
// kFirstStatusCommand + i.
inline constexpr UINT kStatusToolbarId = 12321;
inline constexpr UINT kFirstStatusCommand = 60000;
inline constexpr UINT kUnreadCommand = 61000;

// Back: the About box, the conversation window's menu, the smiley picker, the history viewer.
inline constexpr UINT kBackCommand = 32790;

// Conversation window: its soft keys and menu items, and its contact strip, which tells it
// of a contact the user chose with WM_COMMAND(MAKEWPARAM(kItemsListId, kItemsListSelChange)).
inline constexpr UINT kSendCommand = 32787;
inline constexpr UINT kChatMenuSoftKey = 32781;
inline constexpr UINT kSmileCommand = 32794;
inline constexpr UINT kChatHistoryCommand = 32805;
inline constexpr UINT kCloseChatCommand = 32800;
inline constexpr WORD kItemsListId = 113;
inline constexpr WORD kItemsListSelChange = 1;

// History viewer: its tools soft key and the items of its popup.
inline constexpr UINT kHistoryToolsSoftKey = 32806;
inline constexpr UINT kFindCommand = 32807;
inline constexpr UINT kFindOlderCommand = 32808;
inline constexpr UINT kFindNewerCommand = 32809;
inline constexpr UINT kExportHistoryCommand = 32810;
inline constexpr UINT kExportAllHistoriesCommand = 32811;
inline constexpr UINT kRemoveHistoryCommand = 32812;

// Smiley picker.
inline constexpr UINT kSelectSmileyCommand = 32792;

// The settings list: its entries' commands, which name the page each opens. They reach
// only the list's selection handler, never the main window.
inline constexpr UINT kSmileyPageCommand = 10001;
inline constexpr UINT kHistoryPageCommand = 10002;
inline constexpr UINT kSoundPageCommand = 10003;
inline constexpr UINT kLanguagePageCommand = 10004;
inline constexpr UINT kContactListFontPageCommand = 10005;
inline constexpr UINT kChatFontPageCommand = 10006;
inline constexpr UINT kSendingPageCommand = 10007;
inline constexpr UINT kMessagesPageCommand = 10008;

// Preference pages.
inline constexpr UINT kPageOkCommand = 40001;
inline constexpr UINT kPageBackCommand = 40005;

}  // namespace nuv
