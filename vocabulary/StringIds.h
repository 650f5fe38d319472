// Ids of the localised texts, looked up with CLocalizationManager::GetString in the
// language files (device/program/Languages/).
#pragma once

#include "win32/types.h"

namespace nuv {

// Main menu.
inline constexpr UINT kMainMenuText = 10100;
inline constexpr UINT kShowGroupsText = 10101;
inline constexpr UINT kHideOfflineText = 10102;
inline constexpr UINT kExitText = 10103;
inline constexpr UINT kSettingsText = 10105;
inline constexpr UINT kAboutText = 10106;
inline constexpr UINT kConversationsSubmenuText = 10104;

// Conversation window: its title, soft keys and menu, and the smiley picker's.
inline constexpr UINT kChatTitleText = 10300;
inline constexpr UINT kSendText = 10301;
inline constexpr UINT kChatMenuText = 10302;
inline constexpr UINT kSmileText = 10303;
inline constexpr UINT kChatBackText = 10305;
inline constexpr UINT kCloseChatText = 10306;
inline constexpr UINT kChatHistoryText = 10307;
inline constexpr UINT kSmileyPickerTitleText = 10400;
inline constexpr UINT kSelectSmileyText = 10401;
inline constexpr UINT kSmileyPickerBackText = 10402;

// About box and history viewer.
inline constexpr UINT kBackText = 10501;
// The About box's line under the build.
inline constexpr UINT kAboutLineText = 10502;

// Contact list section headers, followed by their count.
inline constexpr UINT kOnlineHeaderText = 10601;
inline constexpr UINT kOfflineHeaderText = 10602;
inline constexpr UINT kNotInListHeaderText = 10603;

// The settings list: its entries.
inline constexpr UINT kSmileyPageEntryText = 10701;
inline constexpr UINT kHistoryPageEntryText = 10702;
inline constexpr UINT kSoundPageEntryText = 10703;
inline constexpr UINT kLanguagePageEntryText = 10704;
inline constexpr UINT kContactListFontEntryText = 10705;
inline constexpr UINT kChatEntryText = 10706;  // the sub-list of the conversation pages
inline constexpr UINT kChatFontEntryText = 10707;
inline constexpr UINT kSendingPageEntryText = 10708;

// The settings pages: titles and control texts.
inline constexpr UINT kSmileyPageTitle = 11200;
inline constexpr UINT kAnimatedSmileysText = 11201;
inline constexpr UINT kStaticSmileysText = 11202;
inline constexpr UINT kTextSmileysText = 11203;
inline constexpr UINT kSmileyPageNote = 11204;
inline constexpr UINT kHistoryPageTitle = 11300;
inline constexpr UINT kSaveHistoryText = 11301;
inline constexpr UINT kSaveUnlistedHistoryText = 11302;
inline constexpr UINT kSoundPageTitle = 11400;
inline constexpr UINT kPlaySoundText = 11401;
inline constexpr UINT kLanguagePageTitle = 11500;
inline constexpr UINT kLanguagePageNote = 11503;
inline constexpr UINT kSendingPageTitle = 11600;
inline constexpr UINT kSendByEnterText = 11601;
inline constexpr UINT kDoubleEnterText = 11602;
inline constexpr UINT kPageOkText = 11701;
inline constexpr UINT kPageBackText = 11702;
// A page's values could not be written to the settings file.
inline constexpr UINT kSettingsNotSavedText = 11703;
inline constexpr UINT kSettingsNotSavedCaption = 11704;

// Message boxes.
inline constexpr UINT kLoginFailedText = 10801;
inline constexpr UINT kLoginFailedCaption = 10802;
// The unreadable settings file's message names where the file is kept between its two parts.
inline constexpr UINT kSettingsNotReadText = 10803;
inline constexpr UINT kSettingsNotReadTextEnd = 10805;
inline constexpr UINT kSettingsNotReadCaption = 10804;
inline constexpr UINT kHistoryNotSavedText = 10805;
inline constexpr UINT kHistoryNotSavedCaption = 10806;
inline constexpr UINT kExitQuestionText = 10901;
inline constexpr UINT kExitQuestionCaption = 10902;
inline constexpr UINT kNewerVersionText = 11101;
inline constexpr UINT kNewerVersionCaption = 11102;

}  // namespace nuv
