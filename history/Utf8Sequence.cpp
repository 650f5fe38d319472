/*
 * Decodes one multi-byte UTF-8 character in place.
 */
#include "Utf8Sequence.h"

std::pair<char32_t, std::size_t> DecodeUtf8Sequence(std::span<const BYTE> utf8, std::size_t at) {
    const BYTE lead = utf8[at];
    // 0xC0 and 0xC1 only start overlong forms; ASCII and continuation bytes give 0.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || utf8.size() - at < length) {
        return {0, 0};
    }
    // The lead keeps its low bits: 0x7F >> 3 = 0x0F for three bytes.
    char32_t ch = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((utf8[at + i] & 0xC0) != 0x80) {
            return {0, 0};
        }
        ch = (ch << 6) | (utf8[at + i] & 0x3F);
    }
    const bool overlong = (length == 3 && ch < 0x800) || (length == 4 && ch < 0x10000);
    if (overlong || (ch >= 0xD800 && ch < 0xE000) || ch > 0x10FFFF) {
        return {0, 0};
    }
    return {ch, length};
}
