// Message text on the wire: the character sets of instant messages and offline messages,
// and the HTML that some clients wrap around plain text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "oscar/byte_reader.h"

namespace protocol::oscar {

namespace charset {
inline constexpr std::uint16_t kAscii = 0x0000;
inline constexpr std::uint16_t kUcs2 = 0x0002;  // big-endian
inline constexpr std::uint16_t kLatin1 = 0x0003;
}  // namespace charset

struct EncodedText {
    std::uint16_t charset = charset::kAscii;
    std::vector<std::uint8_t> bytes;
};

// Plain ASCII when every character is ASCII, otherwise UCS-2 big-endian (characters
// outside the 16-bit range go as their surrogate pairs, as UTF-16 has them).
EncodedText EncodeMessageText(std::u16string_view text);
// Unknown character sets are read as ISO-8859-1, which maps every byte to a character.
std::u16string DecodeMessageText(std::uint16_t charsetId, Bytes bytes);
// Bytes of an 8-bit text of unknown encoding: UTF-8 when they are valid UTF-8 (as newer
// clients send), otherwise ISO-8859-1.
std::u16string DecodeEightBitText(Bytes bytes);

// Text wrapped in HTML (<HTML><BODY>...): the tags are dropped, line-break tags become
// line breaks and the common character references are resolved. Other text is returned
// as it is, so a "<3" in a plain message stays.
std::u16string PlainTextOfHtml(std::u16string_view text);

// Cuts `text` into pieces of at most `maxUnits` UTF-16 units that together are the text:
// after a space or line break within the last eighth of a piece when there is one, so that
// no word is cut in two, and never inside a surrogate pair.
std::vector<std::u16string> SplitText(std::u16string_view text, std::size_t maxUnits);

}  // namespace protocol::oscar
