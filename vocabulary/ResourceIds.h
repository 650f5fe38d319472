// Ids of the program's resources: what the resource tables (resources/) define and the
// windows load by number.
#pragma once

#include "win32/types.h"

namespace nuv {

// Strings that are not localised: the main window's title and class name.
inline constexpr UINT kMainWindowTitleString = 1;
inline constexpr UINT kMainWindowClassString = 2;

// Menus, each with a soft-key menu-bar record of the same id.
inline constexpr UINT kOneSoftKeyMenuBar = 101;  // main window: the main menu
inline constexpr UINT kTwoSoftKeyMenuBar = 131;  // main window: main menu and row menu
inline constexpr UINT kPreferencePageMenuBar = 103;
inline constexpr UINT kChatMenuBar = 132;
inline constexpr UINT kSmileyPickerMenuBar = 133;
inline constexpr UINT kBackMenuBar = 134;     // the About box and the history search results
inline constexpr UINT kHistoryMenuBar = 135;  // the history viewer: Back and its tools
inline constexpr UINT kFindMenuBar = 136;     // the search line: Find and Cancel

// Dialog templates.
inline constexpr UINT kSmileyPageDialog = 102;
inline constexpr UINT kChatDialog = 107;  // the conversation window and history viewer
inline constexpr UINT kHistoryPageDialog = 108;
inline constexpr UINT kSoundPageDialog = 109;
inline constexpr UINT kLanguagePageDialog = 110;
inline constexpr UINT kFontPageDialog = 111;
inline constexpr UINT kAboutDialog = 112;
inline constexpr UINT kSendingPageDialog = 113;
inline constexpr UINT kFindDialog = 114;          // one line of text to look for in the history
inline constexpr UINT kMessagesPageDialog = 118;  // what a conversation shows of its messages

// Controls of the preference pages. Pages reuse numbers, so each name says its page.
inline constexpr WORD kAnimatedSmileysRadio = 1000;
inline constexpr WORD kStaticSmileysRadio = 1001;
inline constexpr WORD kTextSmileysRadio = 1002;
inline constexpr WORD kSaveHistoryCheck = 1001;
inline constexpr WORD kSaveUnlistedHistoryCheck = 1002;
inline constexpr WORD kPlaySoundCheck = 1002;
inline constexpr WORD kLanguageList = 1013;
inline constexpr WORD kPageNote = 1012;  // smiley and language pages
inline constexpr WORD kFontFaceLabel = 1007;
inline constexpr WORD kFontFaceList = 1005;
inline constexpr WORD kFontSizeList = 1006;
inline constexpr WORD kFontSample = 1008;
// The About box's line under the build, set in the chosen language.
inline constexpr WORD kAboutLine = 1020;
inline constexpr WORD kSendByEnterCheck = 1009;
inline constexpr WORD kDoubleEnterCheck = 1010;
inline constexpr WORD kFindPromptLabel = 1014;
inline constexpr WORD kFindEdit = 1015;
inline constexpr WORD kShowDeliveryMarksCheck = 1021;
inline constexpr WORD kMarkWaitingConversationsCheck = 1022;
inline constexpr WORD kSendTypingCheck = 1023;
inline constexpr WORD kShowMessageTimesCheck = 1024;

// Icons and bitmaps.
inline constexpr UINT kProgramIcon = 130;
inline constexpr UINT kGroupExpandedIcon = 132;
inline constexpr UINT kGroupCollapsedIcon = 133;
inline constexpr UINT kUnreadMessageIcon = 137;
inline constexpr UINT kArrowsBitmap = 129;  // the contact strip's left and right arrows

// The system's animated wait cursor, shown while a list fills.
inline constexpr DWORD kWaitCursor = 32514;

}  // namespace nuv
