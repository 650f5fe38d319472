/*
 * Builds and reads the roster-family SNACs for authorisation between users. The builders write a
 * UIN after a one-byte length and a UTF-8 reason after a 16-bit length, with ReasonBytes cutting
 * the reason. The parsers take a reason only when bytes remain, then check Failed() once at the
 * end, so any short field makes the whole message nullopt.
 */
#include "oscar/authorisation.h"

#include <algorithm>

#include "oscar/byte_writer.h"
#include "oscar/families.h"
#include "oscar/message_text.h"
#include "platform/utf.h"

namespace protocol::oscar {

namespace {

// UTF-8 of at most kMaxReasonBytes, cut before a character that would pass the limit.
std::string ReasonBytes(std::u16string_view reason) {
    std::string bytes = platform::ToUtf8(reason);
    if (bytes.size() <= kMaxReasonBytes) {
        return bytes;
    }
    std::size_t end = kMaxReasonBytes;
    // Bytes of the form 10xxxxxx continue a character, so stepping back over them reaches the lead
    // byte of the character that crosses the limit, and that character is dropped whole. Example:
    // a three-byte character in bytes 998 to 1000 makes end step from 1000 back to 998, and 998
    // bytes are kept.
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) {
        --end;
    }
    bytes.resize(end);
    return bytes;
}

std::u16string ReadReason(ByteReader& reader) {
    Bytes reason = reader.TakeU16Sized();
    // Bytes past kMaxReasonBytes are dropped before decoding, whatever length the server's 16-bit
    // field gives.
    return DecodeEightBitText(reason.subspan(0, std::min(reason.size(), kMaxReasonBytes)));
}

}  // namespace

Command AskAuthorisation(std::string_view uin, std::u16string_view reason) {
    const std::string text = ReasonBytes(reason);
    ByteWriter data;
    // The one-byte length needs a UIN shorter than 256 characters; the reason's length fits 16
    // bits because ReasonBytes keeps it at most 1000.
    data.U8(static_cast<std::uint8_t>(uin.size())).Append(uin);
    data.U16(static_cast<std::uint16_t>(text.size())).Append(text);
    // A zero 16-bit field closes the request; the answer has no such field.
    data.U16(0);
    return {family::kRoster, roster::kAskAuthorisation, data.Take()};
}

Command AnswerAuthorisation(std::string_view uin, bool grant, std::u16string_view reason) {
    const std::string text = ReasonBytes(reason);
    ByteWriter data;
    data.U8(static_cast<std::uint8_t>(uin.size())).Append(uin);
    data.U8(grant ? 1 : 0);
    data.U16(static_cast<std::uint16_t>(text.size())).Append(text);
    return {family::kRoster, roster::kAnswerAuthorisation, data.Take()};
}

std::optional<AuthorisationMessage> ParseAuthorisationRequest(Bytes data) {
    ByteReader reader(data);
    AuthorisationMessage request;
    // A short read leaves uin empty and the reader failed and at its end, so the reason is skipped
    // and the check below rejects the message.
    request.uin = AsString(reader.TakeU8Sized());
    // Some servers leave the reason out; what may follow it is not needed.
    if (!reader.AtEnd()) {
        request.reason = ReadReason(reader);
    }
    if (reader.Failed()) {
        return std::nullopt;
    }
    return request;
}

std::optional<AuthorisationAnswer> ParseAuthorisationAnswer(Bytes data) {
    ByteReader reader(data);
    AuthorisationAnswer answer;
    answer.uin = AsString(reader.TakeU8Sized());
    // Only a byte of exactly 1 counts as granted; a missing byte reads as 0 and fails the reader.
    answer.granted = reader.U8() == 1;
    if (!reader.AtEnd()) {
        answer.reason = ReadReason(reader);
    }
    if (reader.Failed()) {
        return std::nullopt;
    }
    return answer;
}

std::optional<std::string> ParseYouWereAdded(Bytes data) {
    ByteReader reader(data);
    // Bytes after the UIN are not read.
    std::string uin = AsString(reader.TakeU8Sized());
    if (reader.Failed()) {
        return std::nullopt;
    }
    return uin;
}

}  // namespace protocol::oscar
