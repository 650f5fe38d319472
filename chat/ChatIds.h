// The conversation window's own ids: its controls and the message with which the registry
// asks it to show the current conversation again.
#pragma once

#include "win32/user.h"

namespace nuv {

inline constexpr int kInputBoxId = 110;
inline constexpr int kSmileyPickerId = 111;
inline constexpr int kMessageListId = 12345;

// While the user types: now and then whether they paused.
inline constexpr UINT_PTR kTypingTimer = 1;
inline constexpr UINT kTypingCheckMs = 1000;

// Reload the message list from the current conversation, leaving the input box alone.
inline constexpr UINT UM_CHAT_RELOAD = WM_USER + 100;

}  // namespace nuv
