// The account dialog of the protocol's menu: UIN, password, server host and port (none:
// the built-in demo network) and "remember password".
#pragma once

#include <optional>

#include "Network.h"
#include "win32/types.h"

namespace protocol::account {

struct AccountChoice {
    Account account;  // the nickname is the current one
    // What was typed in the password field; nullopt when it was left empty.
    std::optional<PasswordDigest> password;
};

// Modal over `owner`; nullopt when cancelled. OK is refused, with a message saying why,
// until the UIN and the server are valid.
std::optional<AccountChoice> EditAccount(HWND owner, const Account& current);

}  // namespace protocol::account
