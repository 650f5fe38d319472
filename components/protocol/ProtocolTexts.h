// The protocol library's user-interface texts: its menus, status names and message boxes.
// They are looked up by id in the program's language files, so they follow the language
// the user chose like the program's own texts.
#pragma once

#include "CString.h"
#include "Network.h"
#include "win32/types.h"

enum ProtocolTextId : UINT {
    kStatusMenuText = 12001,
    kCancelConnectingText = 12002,
    kConnectText = 12003,
    kDisconnectText = 12004,
    kMyDetailsText = 12005,
    kContactMenuText = 12006,  // the row menu's soft key
    kSendMessageText = 12007,
    kHistoryText = 12008,
    kDetailsText = 12009,
    kContactDetailsCaption = 12010,
    // Labels of the details boxes, each followed by its value.
    kNicknameLabel = 12011,
    kUinLabel = 12012,
    kStatusLabel = 12013,
    kNameLabel = 12014,
    kServerLabel = 12015,
    kDemoNetworkText = 12016,  // the server of the details box when there is none
    kAccountMenuText = 12017,
    // Status names, in the order of ContactStatus.
    kOnlineText = 12021,
    kAwayText = 12022,
    kNotAvailableText = 12023,
    kOccupiedText = 12024,
    kDoNotDisturbText = 12025,
    kFreeForChatText = 12026,
    kInvisibleText = 12027,
    kOfflineStatusText = 12028,
    // The account dialog, the password prompt and what they say.
    kAccountDialogTitle = 12030,
    kUinFieldLabel = 12031,
    kPasswordFieldLabel = 12032,
    kServerFieldLabel = 12033,
    kRememberPasswordText = 12034,
    kPasswordPromptText = 12035,  // followed by the UIN
    kOnServerText = 12036,        // between the UIN and the server in the prompt
    kBadUinText = 12037,
    kPortWithoutServerText = 12038,
    kBadServerText = 12039,
    kMessagesKeptText = 12040,
    kOkText = 12041,
    kCancelText = 12042,
    // What became of messages the user wrote or received.
    kMessageNotStoredText = 12043,
    kMessageTooLongText = 12044,
    kOutboxDamagedText = 12045,
    kMessageRefusedText = 12046,
    kSendersDroppedText = 12047,  // followed by the number of messages
    // Why the connection ended or a login was refused, when that is not the user's doing.
    kSignedOnElsewhereText = 12050,
    kServerClosingText = 12051,
    kRateLimitedText = 12052,
    // A contact's away message: the row menu's item and the box that shows it.
    kAwayMessageText = 13230,
    kAwayMessageOfText = 13231,  // followed by the contact's name
    kNoAwayMessageText = 13232,  // after the contact's name
    // The user's own away message: the menu item and its dialog.
    kOwnAwayTextLabel = 13233,
    kAskAwayTextText = 13234,
    kOwnAwayTextMenuText = 13235,
    // Adding contacts and authorisation.
    kAddContactMenuText = 13000,
    kAddContactTitle = 13001,
    kNicknameFieldLabel = 13002,
    kGroupFieldLabel = 13003,
    kReasonFieldLabel = 13004,
    kDefaultReasonText = 13005,
    kDefaultGroupName = 13006,
    kAwaitingMark = 13007,  // after the name of a contact that has not answered
    kDeniedMark = 13008,    // after the name of a contact that refused
    kAlreadyListedText = 13009,
    kOwnUinText = 13010,
    kNotAddedText = 13011,  // followed by the UIN
    kRequestsMenuText = 13012,
    kRequestsTitle = 13013,  // followed by the number waiting
    kGrantText = 13014,
    kDenyText = 13015,
    kGrantAllText = 13016,
    kDenyAllText = 13017,
    kAddedYouText = 13018,  // after the UIN or name
    kAsksText = 13019,      // between the UIN or name and the request's text
    kAuthorisationLabel = 13020,
    kAwaitingText = 13021,
    kDeniedText = 13022,
    kBadNameText = 13023,
    // Renaming and removing contacts.
    kRenameMenuText = 13024,
    kRemoveMenuText = 13025,
    kRemoveQuestionStart = 13026,  // the contact's name follows
    kRemoveQuestionEnd = 13027,
    kRenameTitle = 13028,
    kEmptyNameText = 13029,
    // Moving contacts between groups, and the groups themselves.
    kMoveMenuText = 13030,
    kMoveTitle = 13031,
    kNewGroupMenuText = 13032,
    kNewGroupTitle = 13033,
    kRenameGroupMenuText = 13034,
    kRenameGroupTitle = 13035,
    kRemoveGroupMenuText = 13036,
    kRemoveGroupQuestionStart = 13037,  // the group's name follows
    kRemoveGroupQuestionEnd = 13038,
    kGroupNotEmptyText = 13039,
    kGroupExistsText = 13040,
    kGroupMenuText = 13041,  // the group row menu's soft key
    kNotMovedText = 13042,   // followed by the contact's name
    kGroupsMenuText = 13043,
    kGroupsTitle = 13044,
    kGroupNameLabel = 13045,
    // The row menu's privacy lists: each item says what picking it does.
    kBlockMenuText = 13120,
    kUnblockMenuText = 13121,
    kAddVisibleMenuText = 13122,
    kRemoveVisibleMenuText = 13123,
    kAddInvisibleMenuText = 13124,
    kRemoveInvisibleMenuText = 13125,
    // The details the server holds: labels of the lines, each followed by its value, and
    // what the user is told.
    kFirstNameLabel = 13050,
    kLastNameLabel = 13051,
    kEmailLabel = 13052,
    kCityLabel = 13053,
    kStateLabel = 13054,
    kGenderLabel = 13055,
    kFemaleText = 13056,
    kMaleText = 13057,
    kBirthdayLabel = 13058,
    kHomepageLabel = 13059,
    kAboutLabel = 13060,
    kNoDetailsText = 13061,
    kDetailsStoredText = 13062,
    kDetailsNotStoredText = 13063,
    kBadEmailText = 13064,
    kEditDetailsText = 13065,
    kEditDetailsTitle = 13066,
    kConnectForDetailsText = 13067,
    // The list of every privacy list, and blocking a number that is no contact.
    kPrivacyListsMenuText = 13126,
    kPrivacyListsTitle = 13127,
    kBlockNumberMenuText = 13128,
    kBlockNumberTitle = 13129,
    kBlockedWordText = 13130,  // the lists a UIN is on, after its name
    kVisibleWordText = 13131,
    kInvisibleWordText = 13132,
};

CString ProtocolText(ProtocolTextId id);

// What puts a UIN on `list`, what takes it off, and the list's name after a UIN.
struct PrivacyListTexts {
    ProtocolTextId putOn;
    ProtocolTextId takeOff;
    ProtocolTextId word;
};
PrivacyListTexts TextsOf(protocol::PrivacyList list);
