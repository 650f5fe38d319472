// The remembered password of one account: only its MD5 digest, the one form the sign-on
// needs (see oscar/sign_on.h), so the password itself is never written anywhere. It is
// tied to the UIN and server it was given for, and lives in a file of its own that only
// the user may read, apart from the settings file, traces and histories.
#pragma once

#include <optional>

#include "Network.h"

namespace protocol {

inline constexpr char16_t kPasswordFileName[] = u"icq_password.dat";

std::optional<PasswordDigest> LoadRememberedPassword(const Account& account);
bool RememberPassword(const Account& account, const PasswordDigest& digest);
void ForgetPassword();

}  // namespace protocol
