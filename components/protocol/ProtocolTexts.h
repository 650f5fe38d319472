// The protocol library's user-interface texts: its menus, status names and message boxes.
// They are looked up by id in the program's language files, so they follow the language
// the user chose like the program's own texts.
#pragma once

#include "CString.h"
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
    // Status names, in the order of ContactStatus.
    kOnlineText = 12021,
    kAwayText = 12022,
    kNotAvailableText = 12023,
    kOccupiedText = 12024,
    kDoNotDisturbText = 12025,
    kFreeForChatText = 12026,
    kInvisibleText = 12027,
    kOfflineStatusText = 12028,
};

CString ProtocolText(ProtocolTextId id);
