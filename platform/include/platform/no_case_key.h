// Sort keys for the device's case-insensitive order, for code that compares the same texts
// many times (a contact list of thousands sorted by name): two keys compare, as plain UTF-16
// strings, exactly as lstrcmpiW compares the texts they were made from.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// `text` up to its first zero (where lstrcmpiW stops), with its letters folded as
// lstrcmpiW folds them.
std::u16string NoCaseKey(std::u16string_view text);

}  // namespace platform
