/*
 * Breaks text into list lines of at most 26 characters. WrappedLines splits the text at each
 * newline, and AppendLinesOf wraps each paragraph at the last space at or before the limit. Runs
 * of spaces are skipped between lines, and a paragraph of only spaces adds nothing.
 */
#include "account/text_lines.h"

#include <algorithm>

namespace protocol::account {

namespace {

// Characters of a line: what the narrow screen shows whole in the list's font.
constexpr std::size_t kLineLength = 26;

void AppendLinesOf(std::u16string_view paragraph, std::vector<std::u16string>& lines) {
    std::size_t at = paragraph.find_first_not_of(u' ');
    while (at != std::u16string_view::npos && at < paragraph.size()) {
        std::size_t end = std::min(paragraph.size(), at + kLineLength);
        if (end < paragraph.size()) {
            // In a 40-character paragraph with spaces at 20 and 30, end 26 falls back to 20. The
            // line is characters 0–19, and the next starts at 21. A word with no earlier space is
            // cut at 26; `blank > at` keeps each line non-empty.
            const std::size_t blank = paragraph.rfind(u' ', end);
            if (blank != std::u16string_view::npos && blank > at) {
                end = blank;
            }
        }
        lines.emplace_back(paragraph.substr(at, end - at));
        at = paragraph.find_first_not_of(u' ', end);
    }
}

}  // namespace

std::vector<std::u16string> WrappedLines(const std::u16string& text) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(u'\n', start);
        // After the last newline, end is npos and substr takes the rest. An empty paragraph adds
        // no line.
        AppendLinesOf(std::u16string_view(text).substr(start, end - start), lines);
        if (end == std::u16string::npos) {
            return lines;
        }
        start = end + 1;
    }
}

}  // namespace protocol::account
