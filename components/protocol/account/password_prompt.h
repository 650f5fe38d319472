// The small prompt that asks for the password when connecting needs one: a single
// password field with the focus; Enter or the OK soft key connects, Back cancels.
#pragma once

#include <optional>

#include "Network.h"
#include "win32/types.h"

namespace protocol::account {

// Modal over `owner`. The digest of what was typed, or nullopt when cancelled; the typed
// text itself is not kept.
std::optional<PasswordDigest> AskPassword(HWND owner, const Account& account);

// The digest of the text of a password field; the copy read from it is wiped.
std::optional<PasswordDigest> DigestOfField(HWND dialog, int id);

}  // namespace protocol::account
