// Case-insensitive comparison as the device does it for file names and lstrcmpiW:
// simple one-to-one folding of the Latin, Greek and Cyrillic letters.
#pragma once

#include <string_view>

namespace platform::kernel {

char16_t FoldCase(char16_t c);
// <0, 0 or >0 like lstrcmpiW.
int CompareNoCase(std::u16string_view a, std::u16string_view b);

}  // namespace platform::kernel
