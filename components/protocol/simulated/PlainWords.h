// Splitting the one-line statements of the network file and the script commands.
#pragma once

#include <string_view>

namespace protocol {

std::string_view TrimBlanks(std::string_view text);
// The first blank-separated word; `rest` keeps what follows it, trimmed.
std::string_view NextWord(std::string_view& rest);

}  // namespace protocol
