/*
 * Folds UTF-16 code units one at a time to a lower-case form by fixed ranges, with no locale
 * involved. CompareNoCase and NoCaseKey both go through FoldCase, so a key and a comparison of the
 * same names always agree. Units outside the listed ranges pass through unchanged.
 */
#include "kernel/case_fold.h"

#include <algorithm>

#include "platform/no_case_key.h"

namespace platform::kernel {

char16_t FoldCase(char16_t c) {
    const auto in = [c](char16_t first, char16_t last) { return c >= first && c <= last; };
    if (in(u'A', u'Z') || (in(0xC0, 0xDE) && c != 0xD7) || (in(0x391, 0x3AB) && c != 0x3A2) ||
        in(0x410, 0x42F)) {
        return static_cast<char16_t>(c + 0x20);
    }
    // These capitals sit 0x50 below their small letters, so 0x401 becomes 0x451.
    if (in(0x400, 0x40F)) {
        return static_cast<char16_t>(c + 0x50);
    }
    // Latin Extended-A and Cyrillic supplement pair capital and small letters as even/odd.
    if ((in(0x100, 0x137) || in(0x14A, 0x177) || in(0x460, 0x481) || in(0x48A, 0x4BF)) &&
        c % 2 == 0) {
        return static_cast<char16_t>(c + 1);
    }
    return c;
}

int CompareNoCase(std::u16string_view a, std::u16string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const char16_t x = FoldCase(a[i]);
        const char16_t y = FoldCase(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace platform::kernel

namespace platform {

std::u16string NoCaseKey(std::u16string_view text) {
    // Only the text before the first NUL counts: u"Ab\0c" yields u"ab".
    std::u16string key(text.substr(0, text.find(u'\0')));
    std::transform(key.begin(), key.end(), key.begin(), kernel::FoldCase);
    return key;
}

}  // namespace platform
