// The host keyboard as the device's keys: arrows = navigation pad, Enter = action,
// F1/F2 = soft keys, Escape = Back, plus the editing keys text boxes need. Printable keys
// arrive as text instead.
#pragma once

#include <optional>

#include <SDL_keycode.h>

#include "win32/types.h"

namespace platform::screen {

std::optional<UINT> VirtualKeyForHostKey(SDL_Keycode key);

}  // namespace platform::screen
