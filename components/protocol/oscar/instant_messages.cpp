/*
 * Builds and reads the SNACs of the messaging family. Sending wraps the encoded text in a
 * capabilities fragment and a text fragment, inside TLV 2 of a channel-1 message. Receiving picks
 * the TLV by channel, takes the text from those fragments or from an ICQ body that follows a
 * sender field, then strips HTML. The cookie written by SendMessageCommand comes back through
 * ParseServerAck as the same 64-bit value. Parameters are asked for and set by two separate
 * commands.
 */
#include "oscar/instant_messages.h"

#include "oscar/byte_writer.h"
#include "oscar/families.h"
#include "oscar/icq_message_body.h"
#include "oscar/message_text.h"
#include "oscar/presence.h"
#include "oscar/tlv.h"

namespace protocol::oscar {

namespace {

constexpr std::uint16_t kPlainChannel = 1;
constexpr std::uint16_t kIcqChannel = 4;

constexpr std::uint16_t kMessageDataTlv = 0x0002;
constexpr std::uint16_t kRequestAckTlv = 0x0003;
constexpr std::uint16_t kAutoResponseTlv = 0x0004;
constexpr std::uint16_t kIcqDataTlv = 0x0005;
constexpr std::uint16_t kStoreOfflineTlv = 0x0006;
constexpr std::uint16_t kSentTimeTlv = 0x0016;  // on a message kept while the user was away

constexpr std::uint16_t kRecipientNotLoggedIn = 0x0004;

constexpr std::uint8_t kCapabilitiesFragment = 0x05;
constexpr std::uint8_t kTextFragment = 0x01;
constexpr std::uint8_t kFragmentVersion = 0x01;
constexpr std::uint8_t kTextCapability = 0x01;
constexpr std::uint16_t kNoLanguage = 0xFFFF;

// Everything the user may get; the server fills in its own limits for the rest.
constexpr std::uint32_t kChannelFlags = 0x0000000B;
constexpr std::uint16_t kMaxMessageBytes = 8000;
constexpr std::uint16_t kMaxWarningLevel = 999;

// Walks every fragment and skips any that is not text. Each text fragment is decoded with its own
// charset and appended, so text split over two text fragments reads as one. Returns nullopt when a
// fragment is cut short or when no fragment is text.
std::optional<std::u16string> TextOfFragments(Bytes data) {
    ByteReader reader(data);
    std::u16string text;
    bool found = false;
    while (!reader.AtEnd()) {
        const std::uint8_t id = reader.U8();
        reader.U8();  // version
        const Bytes fragment = reader.TakeU16Sized();
        if (reader.Failed()) {
            return std::nullopt;
        }
        if (id != kTextFragment) {
            continue;
        }
        ByteReader part(fragment);
        const std::uint16_t charsetId = part.U16();
        part.U16();  // language
        if (part.Failed()) {
            return std::nullopt;
        }
        text += DecodeMessageText(charsetId, part.Rest());
        found = true;
    }
    if (!found) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::u16string> TextOfIcqData(Bytes data) {
    ByteReader reader(data);
    // Skips the 4-byte little-endian sender field so that the reader stands at the message body.
    reader.U32Le();  // sender, also in the user info
    return ReadIcqMessageBody(reader);
}

}  // namespace

Command SendMessageCommand(MessageCookie cookie, std::string_view uin, std::u16string_view text,
                           MessageKind kind) {
    const EncodedText encoded = EncodeMessageText(text);
    ByteWriter fragments;
    // A capabilities fragment of length 1, holding a single capability byte.
    fragments.U8(kCapabilitiesFragment).U8(kFragmentVersion).U16(1).U8(kTextCapability);
    fragments.U8(kTextFragment)
        .U8(kFragmentVersion)
        .U16(static_cast<std::uint16_t>(4 + encoded.bytes.size()))
        .U16(encoded.charset)
        .U16(encoded.charset == charset::kAscii ? kNoLanguage : 0)
        .Append(encoded.bytes);
    ByteWriter data;
    // The cookie goes out as its high 32 bits, then its low 32 bits; ParseServerAck joins them
    // back in that order.
    data.U32(static_cast<std::uint32_t>(cookie >> 32))
        .U32(static_cast<std::uint32_t>(cookie))
        .U16(kPlainChannel)
        .U8(static_cast<std::uint8_t>(uin.size()))
        .Append(uin)
        .Tlv(kMessageDataTlv, fragments.Data())
        .Tlv(kRequestAckTlv, Bytes{});
    // Exactly one of the two empty flag TLVs is added: an automatic answer gets the auto-response
    // flag, and a written message gets the store-offline flag.
    if (kind == MessageKind::Automatic) {
        data.Tlv(kAutoResponseTlv, Bytes{});
    } else {
        data.Tlv(kStoreOfflineTlv, Bytes{});
    }
    return {family::kMessaging, messaging::kSend, data.Take()};
}

std::optional<ReceivedMessage> ParseReceivedMessage(Bytes data) {
    ByteReader reader(data);
    reader.Skip(8);  // cookie
    const std::uint16_t channel = reader.U16();
    const auto sender = ReadUserInfo(reader);
    if (!sender) {
        return std::nullopt;
    }
    const auto tlvs = TlvList::Parse(reader.Rest());
    if (!tlvs) {
        return std::nullopt;
    }
    std::optional<std::u16string> text;
    // Only channels 1 and 4 yield text. Any other channel leaves text empty, so the message is
    // dropped below.
    if (channel == kPlainChannel) {
        if (const Tlv* message = tlvs->Find(kMessageDataTlv)) {
            text = TextOfFragments(message->value);
        }
    } else if (channel == kIcqChannel) {
        if (const Tlv* message = tlvs->Find(kIcqDataTlv)) {
            text = TextOfIcqData(message->value);
        }
    }
    if (!text) {
        return std::nullopt;
    }
    // TLV 0x16 is only present on a message the server kept, so a live message gets a sent time of
    // 0.
    return ReceivedMessage{sender->uin, PlainTextOfHtml(*text), tlvs->U32(kSentTimeTlv).value_or(0),
                           tlvs->Find(kAutoResponseTlv) != nullptr};
}

std::optional<MessageCookie> ParseServerAck(Bytes data) {
    ByteReader reader(data);
    const std::uint64_t high = reader.U32();
    const std::uint64_t low = reader.U32();
    if (reader.Failed()) {
        return std::nullopt;
    }
    return (high << 32) | low;
}

RefusalReason ParseMessageError(Bytes data) {
    ByteReader reader(data);
    const std::uint16_t code = reader.U16();
    // A body too short to hold the code counts as Other, the same as any code besides the
    // not-logged-in one.
    return !reader.Failed() && code == kRecipientNotLoggedIn ? RefusalReason::RecipientOffline
                                                             : RefusalReason::Other;
}

Command MessageParametersRequest() {
    return {family::kMessaging, messaging::kParametersRequest, {}};
}

Command SetMessageParameters() {
    ByteWriter data;
    data.U16(0)  // every channel
        .U32(kChannelFlags)
        .U16(kMaxMessageBytes)
        .U16(kMaxWarningLevel)
        .U16(kMaxWarningLevel)
        .U32(0);  // no minimum interval between messages
    return {family::kMessaging, messaging::kSetParameters, data.Take()};
}

}  // namespace protocol::oscar
