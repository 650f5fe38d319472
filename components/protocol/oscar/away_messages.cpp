/*
 * Builds the location-family SNACs that leave the user's own away text and ask for a contact's,
 * and reads the reply. The own text goes out as two TLVs, an encoding label and the encoded text.
 * The reply is a user-info block followed by a TLV list. Its text TLV is decoded in the character
 * set named by the encoding TLV, then stripped of HTML.
 */
#include "oscar/away_messages.h"

#include "oscar/byte_writer.h"
#include "oscar/families.h"
#include "oscar/message_text.h"
#include "oscar/presence.h"
#include "oscar/tlv.h"

namespace protocol::oscar {

namespace {

// The 32-bit request word that AwayTextQuery writes before the UIN.
constexpr std::uint32_t kAwayMessageInfo = 0x00000002;
constexpr std::uint16_t kAwayEncodingTlv = 0x0003;
constexpr std::uint16_t kAwayTextTlv = 0x0004;
constexpr char kAsciiEncoding[] = "text/aolrtf; charset=\"us-ascii\"";
constexpr char kUnicodeEncoding[] = "text/aolrtf; charset=\"unicode-2-0\"";

// The away text is sent in the character set its encoding names: UCS-2 when it says
// "unicode", otherwise 8-bit text read as messages are.
std::u16string DecodeAwayText(const std::optional<std::string>& encoding, Bytes text) {
    // A missing encoding TLV reads as 8-bit text. Either substring anywhere in the label picks
    // UCS-2, so kUnicodeEncoding, which this client sends, is read back as UCS-2.
    const bool unicode = encoding && (encoding->find("unicode") != std::string::npos ||
                                      encoding->find("utf-16") != std::string::npos);
    return PlainTextOfHtml(DecodeMessageText(unicode ? charset::kUcs2 : charset::kAscii, text));
}

}  // namespace

Command SetAwayTextCommand(std::u16string_view text) {
    const EncodedText encoded = EncodeMessageText(text);
    ByteWriter data;
    // The label follows the charset that EncodeMessageText chose, so the label the server holds
    // agrees with the bytes.
    data.Tlv(kAwayEncodingTlv,
             std::string_view(encoded.charset == charset::kAscii ? kAsciiEncoding
                                                                 : kUnicodeEncoding))
        .Tlv(kAwayTextTlv, encoded.bytes);
    return {family::kLocation, location::kSetInfo, data.Take()};
}

Command AwayTextQuery(std::string_view uin) {
    ByteWriter data;
    data.U32(kAwayMessageInfo).U8(static_cast<std::uint8_t>(uin.size())).Append(uin);
    return {family::kLocation, location::kUserInfoQuery, data.Take()};
}

std::optional<AwayText> ParseAwayTextReply(Bytes data) {
    ByteReader reader(data);
    const auto info = ReadUserInfo(reader);
    if (!info) {
        return std::nullopt;
    }
    // Everything after the user-info block is the TLV list; a malformed list gives nullopt.
    const auto tlvs = TlvList::Parse(reader.Rest());
    if (!tlvs) {
        return std::nullopt;
    }
    AwayText away{info->uin, {}};
    // Without a text TLV the contact left none, and text stays empty.
    if (const Tlv* text = tlvs->Find(kAwayTextTlv)) {
        away.text = DecodeAwayText(tlvs->Text(kAwayEncodingTlv), text->value);
    }
    return away;
}

}  // namespace protocol::oscar
