// The program's own settings: typed getters (Read...) that return the stored value or a
// fixed default, and setters (Write...) that store the value in the client section and
// rewrite the settings file at once. A failed save keeps the value changed in memory;
// setters return SaveSettings' result so that a caller who must tell the user can.
#pragma once

#include "CString.h"
#include "CTime.h"
#include "FontDescription.h"
#include "win32/types.h"

// Keys of the client section.
enum SettingKey : WORD {
    kSmileyModeKey = 1,
    kHideOfflineKey = 2,
    kShowGroupsKey = 3,
    kSaveHistoryKey = 4,
    kSaveUnlistedHistoryKey = 5,
    kPlaySoundKey = 6,
    kLanguageKey = 7,
    kLastUpdateCheckKey = 8,
    kContactListFontKey = 9,
    kChatFontKey = 10,
    kSendModeKey = 11,
    // Added later: a file that lacks them reads as their defaults, and an older version
    // of the program reads such a file as before (it looks only for the keys it knows and
    // keeps the others when it writes the section again).
    kShowDeliveryMarksKey = 12,
    kMarkWaitingConversationsKey = 13,
    kSendTypingKey = 14,
    kShowMessageTimesKey = 15,
};

// One-byte settings: the getter returns the stored byte unchanged (no range check); the
// setter stores the low byte of its argument.
unsigned ReadSmileyMode();  // 0 animated, 1 static (default), 2 text
int WriteSmileyMode(int value);
unsigned ReadHideOffline();  // default 0
int WriteHideOffline(int value);
unsigned ReadShowGroups();  // default 1
int WriteShowGroups(int value);
unsigned ReadSaveHistory();  // default 1
int WriteSaveHistory(int value);
unsigned ReadSaveUnlistedHistory();  // default 1
int WriteSaveUnlistedHistory(int value);
unsigned ReadPlaySound();  // default 1
int WritePlaySound(int value);
unsigned ReadSendMode();  // 0 new line (default), 1 Enter sends, 2 double Enter sends
int WriteSendMode(int value);
unsigned ReadShowDeliveryMarks();  // default 0: own messages carry no mark
int WriteShowDeliveryMarks(int value);
// Default 0: while a conversation is shown, its strip says nothing of the others.
unsigned ReadMarkWaitingConversations();
int WriteMarkWaitingConversations(int value);
// Default 1: the contact written to is told while the user types.
unsigned ReadSendTyping();
int WriteSendTyping(int value);
// Default 0: message headers name the sender only.
unsigned ReadShowMessageTimes();
int WriteShowMessageTimes(int value);

// Default "English". A name longer than an element holds is cut at a character boundary.
CString ReadLanguage();
int WriteLanguage(CString language);

// Default time 0.
CTime ReadLastUpdateCheck();
int WriteLastUpdateCheck(CTime time);

// Stored as the height (two bytes, big-endian, signed) followed by the face in UTF-8.
// Default: the screen's system font (SystemFontDescription), computed anew on each call.
FontDescription ReadContactListFont();
int WriteContactListFont(const FontDescription& font);
FontDescription ReadChatFont();
int WriteChatFont(const FontDescription& font);
