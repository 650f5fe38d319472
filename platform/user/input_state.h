// Key states and the characters keys type.
#pragma once

#include <optional>

#include "win32/types.h"

namespace platform::user {

bool IsKeyDown(int virtualKey);
// The character a key types (no keyboard layout beyond letters, digits and the keys
// that type control characters), or nullopt.
std::optional<char16_t> CharacterOfKey(UINT virtualKey, bool shift);

}  // namespace platform::user
