/*
 * Comparison that ignores case only for the letters A to Z, and trimming of a caller-chosen set of
 * blank characters; both work on views and allocate nothing.
 */
#include "inet/ascii_text.h"

#include <algorithm>

namespace platform::inet {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        // Bytes outside A to Z, including non-ASCII bytes, must match exactly.
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view Trim(std::string_view text, std::string_view blanks) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // find_last_not_of cannot fail once first exists; for "  ab " first is 2 and last is 3, giving
    // "ab".
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace platform::inet
