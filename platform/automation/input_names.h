// The names scripts and tests use for keys and message-box answers.
#pragma once

#include <optional>
#include <string_view>

#include "win32/types.h"

namespace platform::automation {

// up, down, left, right (navigation pad), enter, back, soft1, soft2.
std::optional<UINT> VirtualKeyByName(std::string_view name);
// ok, yes, no, cancel -> IDOK, IDYES, IDNO, IDCANCEL.
std::optional<int> AnswerIdByName(std::string_view name);

}  // namespace platform::automation
