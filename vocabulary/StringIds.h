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
inline constexpr UINT kSearchAllHistoriesText = 10107;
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
// What an empty contact list shows while not connected.
inline constexpr UINT kNotConnectedHint = 10604;
// The About box's line under the build.
inline constexpr UINT kAboutLineText = 10502;

// History viewer: its tools, the search line, and what the user is told. "%1", "%2", ... in
// a text stand for the values the program puts there.
inline constexpr UINT kHistoryToolsText = 10510;
inline constexpr UINT kFindText = 10511;
inline constexpr UINT kFindOlderText = 10512;
inline constexpr UINT kFindNewerText = 10513;
inline constexpr UINT kExportHistoryText = 10514;
inline constexpr UINT kExportAllHistoriesText = 10515;
inline constexpr UINT kRemoveHistoryText = 10516;
inline constexpr UINT kFindPromptText = 10520;
inline constexpr UINT kSearchAllPromptText = 10521;
inline constexpr UINT kFindButtonText = 10522;
inline constexpr UINT kCancelText = 10523;
inline constexpr UINT kFindCaption = 10530;
inline constexpr UINT kNotFoundText = 10531;
inline constexpr UINT kNoOlderMatchText = 10532;
inline constexpr UINT kNoNewerMatchText = 10533;
inline constexpr UINT kDamagedSkippedText = 10534;
inline constexpr UINT kRemoveCaption = 10540;
inline constexpr UINT kRemoveQuestionText = 10541;
inline constexpr UINT kNotRemovedText = 10542;
inline constexpr UINT kExportCaption = 10550;
inline constexpr UINT kExportedText = 10551;
inline constexpr UINT kExportedAllText = 10552;
inline constexpr UINT kReplaceExportQuestionText = 10553;
inline constexpr UINT kExportFailedText = 10554;
inline constexpr UINT kExportingText = 10555;
inline constexpr UINT kExportReceivedText = 10556;
inline constexpr UINT kExportSentText = 10557;
inline constexpr UINT kExportTitleText = 10558;
inline constexpr UINT kNothingToExportText = 10559;
inline constexpr UINT kSearchResultsTitle = 10560;
inline constexpr UINT kSearchingText = 10561;
inline constexpr UINT kSearchDoneText = 10562;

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
inline constexpr UINT kMessagesPageEntryText = 13200;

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
inline constexpr UINT kMessagesPageTitle = 13201;
inline constexpr UINT kShowDeliveryMarksText = 13202;
inline constexpr UINT kMarkWaitingConversationsText = 13203;
inline constexpr UINT kSendTypingText = 13204;
inline constexpr UINT kShowMessageTimesText = 13205;
inline constexpr UINT kPageOkText = 11701;
inline constexpr UINT kPageBackText = 11702;
// A page's values could not be written to the settings file.
inline constexpr UINT kSettingsNotSavedText = 11703;
inline constexpr UINT kSettingsNotSavedCaption = 11704;

// The conversation window's title while its contact types: after the contact's name.
inline constexpr UINT kContactTypingText = 13220;

// After the sender in the header of an automatic answer, sent or received.
inline constexpr UINT kAutomaticAnswerMark = 13236;

// Why a message the user sent did not go, under its delivery mark.
inline constexpr UINT kNotSentNoNetworkText = 13210;
inline constexpr UINT kNotDeliveredOfflineText = 13211;
inline constexpr UINT kNotDeliveredRefusedText = 13212;

// Message boxes.
inline constexpr UINT kLoginFailedText = 10801;
inline constexpr UINT kLoginFailedCaption = 10802;
// The unreadable settings file's message names where the file is kept between its two parts.
inline constexpr UINT kSettingsNotReadText = 10803;
inline constexpr UINT kSettingsNotReadTextEnd = 10805;
inline constexpr UINT kSettingsNotReadCaption = 10804;
inline constexpr UINT kHistoryNotSavedText = 10807;
inline constexpr UINT kHistoryNotSavedCaption = 10808;
inline constexpr UINT kExitQuestionText = 10901;
inline constexpr UINT kExitQuestionCaption = 10902;
inline constexpr UINT kNewerVersionText = 11101;
inline constexpr UINT kNewerVersionCaption = 11102;

}  // namespace nuv
