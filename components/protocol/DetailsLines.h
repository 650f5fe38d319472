// The ICQ details of an account as the lines of the details list: a label and its value
// each, in the language the user chose.
#pragma once

#include <string>
#include <vector>

#include "UserDetails.h"

namespace protocol {

// Fields the account left empty give no line; the words about themself come last.
std::vector<std::u16string> DetailsLines(const UserDetails& details);

}  // namespace protocol
