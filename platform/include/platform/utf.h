// UTF-16 <-> UTF-8 for host file names, traces and the code-page calls. Unpaired
// surrogates and malformed UTF-8 become U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string ToUtf8(std::u16string_view text);
std::u16string ToUtf16(std::string_view utf8);

}  // namespace platform
