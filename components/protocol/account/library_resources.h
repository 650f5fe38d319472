// The protocol library's own resources, as a library module on the device has them: the
// account dialog, the password prompt, the add-contact, name and details dialogs and their
// soft keys.
// Registered on first use.
#pragma once

#include "win32/types.h"

namespace protocol::account {

inline constexpr WORD kAccountDialog = 300;
inline constexpr WORD kPasswordDialog = 301;
inline constexpr WORD kAddContactDialog = 302;
inline constexpr WORD kNameDialog = 303;
inline constexpr WORD kAwayTextDialog = 304;
inline constexpr WORD kDetailsDialog = 305;
inline constexpr WORD kOkCancelMenuBar = 300;

// Controls of the dialogs; their texts are set from the language files as they open.
inline constexpr WORD kPromptText = 1000;
inline constexpr WORD kUinEdit = 1001;
inline constexpr WORD kPasswordEdit = 1002;
inline constexpr WORD kServerEdit = 1003;
inline constexpr WORD kPortEdit = 1004;
inline constexpr WORD kRememberCheck = 1005;
inline constexpr WORD kUinLabel = 1010;
inline constexpr WORD kPasswordLabel = 1011;
inline constexpr WORD kServerLabel = 1012;
inline constexpr WORD kNicknameEdit = 1006;
inline constexpr WORD kGroupEdit = 1007;
inline constexpr WORD kReasonEdit = 1008;
inline constexpr WORD kNicknameLabel = 1013;
inline constexpr WORD kGroupLabel = 1014;
inline constexpr WORD kReasonLabel = 1015;
inline constexpr WORD kAwayTextLabel = 1016;
inline constexpr WORD kAwayTextEdit = 1017;
inline constexpr WORD kAskAwayTextCheck = 1018;
inline constexpr WORD kFirstNameEdit = 1019;
inline constexpr WORD kLastNameEdit = 1020;
inline constexpr WORD kEmailEdit = 1021;
inline constexpr WORD kCityEdit = 1022;
inline constexpr WORD kAboutEdit = 1023;
inline constexpr WORD kFirstNameLabel = 1024;
inline constexpr WORD kLastNameLabel = 1025;
inline constexpr WORD kEmailLabel = 1026;
inline constexpr WORD kCityLabel = 1027;
inline constexpr WORD kAboutLabel = 1028;

HINSTANCE LibraryInstance();

}  // namespace protocol::account
