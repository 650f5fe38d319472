// The dialog that edits the user's own details: nickname, first and last name, e-mail,
// city and a few words about themself.
#pragma once

#include <optional>

#include "UserDetails.h"
#include "win32/types.h"

namespace protocol::account {

// Modal over `owner`, the fields filled from `current`; nullopt when cancelled. The
// fields the dialog does not show come back as they were. OK is refused, with a message
// saying why, while the e-mail field holds something that is not an address.
std::optional<UserDetails> EditOwnDetails(HWND owner, const UserDetails& current);

}  // namespace protocol::account
