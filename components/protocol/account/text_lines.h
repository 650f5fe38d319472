// Long texts in the library's full-screen lists, which show one line per entry.
#pragma once

#include <string>
#include <vector>

namespace protocol::account {

// The text in lines that the narrow screen shows whole in the list's font, broken between
// words where they can be and at the text's own line breaks.
std::vector<std::u16string> WrappedLines(const std::u16string& text);

}  // namespace protocol::account
