// A name asked for in a dialog of its own: one field, filled in with the current name.
#pragma once

#include <optional>
#include <string>

#include "win32/types.h"

namespace protocol::account {

// Modal over `owner`, with the library's texts `titleId` as its title and `labelId` above
// the field; the name cleaned, or nullopt when cancelled. OK is refused, with a message
// saying why, while the field holds no name.
std::optional<std::u16string> AskName(HWND owner, UINT titleId, UINT labelId,
                                      const std::u16string& current);

}  // namespace protocol::account
