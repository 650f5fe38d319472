/*
 * Splits statements on spaces, tabs and carriage returns, so lines of a file with CRLF endings
 * carry no stray blank.
 */
#include "PlainWords.h"

#include <algorithm>

namespace protocol {

namespace {

constexpr std::string_view kBlanks = " \t\r";

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// For "  echo 12345  3" it returns "echo" and leaves rest as "12345  3". An empty rest gives an
// empty word.
std::string_view NextWord(std::string_view& rest) {
    rest = TrimBlanks(rest);
    const auto end = std::min(rest.find_first_of(kBlanks), rest.size());
    const auto word = rest.substr(0, end);
    rest = TrimBlanks(rest.substr(end));
    return word;
}

}  // namespace protocol
