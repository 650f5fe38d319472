// The body of an ICQ message, as channel-4 messages and the messages the server kept
// offline carry it: a type, flags and an 8-bit text whose fields some types part with
// 0xFE.
#pragma once

#include <optional>
#include <string>

#include "oscar/byte_reader.h"

namespace protocol::oscar {

// Reads the type, the flags and the length-prefixed text. Returns the text to show: a
// plain message's text, a link's description and address on lines of their own, the text
// of a web-page or e-mail message with who sent it; nullopt when the body does not read
// or carries nothing to show (requests, notices, contact lists ...).
std::optional<std::u16string> ReadIcqMessageBody(ByteReader& reader);

}  // namespace protocol::oscar
