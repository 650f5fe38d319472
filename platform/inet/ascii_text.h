// Small helpers for the ASCII protocol texts of HTTP and the hosts file.
#pragma once

#include <string_view>

namespace platform::inet {

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// `text` without leading and trailing characters from `blanks`.
std::string_view Trim(std::string_view text, std::string_view blanks = " \t");

}  // namespace platform::inet
