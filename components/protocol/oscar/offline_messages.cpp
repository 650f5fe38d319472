/*
 * Builds the ICQ extension requests and reads their replies. Each request is one TLV whose value
 * is a little-endian envelope. ParseIcqReply reads the same layout back and sorts the reply by
 * type into a details reply, the end of the offline messages, one offline message, or any other
 * reply.
 */
#include "oscar/offline_messages.h"

#include <charconv>
#include <chrono>

#include "oscar/byte_writer.h"
#include "oscar/families.h"
#include "oscar/icq_message_body.h"
#include "oscar/message_text.h"
#include "oscar/tlv.h"

namespace protocol::oscar {

namespace {

constexpr std::uint16_t kEnvelopeTlv = 0x0001;
constexpr std::uint16_t kOfflineRequest = 0x003C;
constexpr std::uint16_t kOfflineDelete = 0x003E;
constexpr std::uint16_t kOfflineMessage = 0x0041;
constexpr std::uint16_t kOfflineDone = 0x0042;

// The server's date and time of sending, in UTC; 0 when they are not a real moment since
// 1970.
std::uint32_t UnixTimeOf(int year, unsigned month, unsigned day, unsigned hour, unsigned minute) {
    using namespace std::chrono;
    // year_month_day::ok rejects impossible dates such as 31 February; 1970-01-02 00:00 gives
    // 86400.
    const year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                              std::chrono::day{day}};
    if (!date.ok() || year < 1970 || hour > 23 || minute > 59) {
        return 0;
    }
    const auto seconds = sys_days{date}.time_since_epoch() + hours{hour} + minutes{minute};
    const auto count = duration_cast<std::chrono::seconds>(seconds).count();
    // Moments at or before the epoch, and those beyond 32 bits, give 0, the same value as no time.
    return count > 0 && count <= 0xFFFFFFFFLL ? static_cast<std::uint32_t>(count) : 0;
}

}  // namespace

Command IcqRequest(std::uint32_t ownUin, std::uint16_t type, std::uint16_t sequence, Bytes rest) {
    ByteWriter body;
    // The body is the own UIN (4 bytes), then type and sequence (2 bytes each), then rest, all
    // little-endian. The envelope puts the body's size in 2 bytes in front of it.
    body.U32Le(ownUin).U16Le(type).U16Le(sequence).Append(rest);
    ByteWriter envelope;
    envelope.U16Le(static_cast<std::uint16_t>(body.Size())).Append(body.Data());
    ByteWriter data;
    data.Tlv(kEnvelopeTlv, envelope.Data());
    return {family::kIcqExtensions, icq::kRequest, data.Take()};
}

Command OfflineMessagesRequest(std::uint32_t ownUin, std::uint16_t sequence) {
    return IcqRequest(ownUin, kOfflineRequest, sequence);
}

Command DeleteOfflineMessages(std::uint32_t ownUin, std::uint16_t sequence) {
    return IcqRequest(ownUin, kOfflineDelete, sequence);
}

std::optional<IcqReply> ParseIcqReply(Bytes data) {
    const auto tlvs = TlvList::Parse(data);
    const Tlv* envelope = tlvs ? tlvs->Find(kEnvelopeTlv) : nullptr;
    if (envelope == nullptr) {
        return std::nullopt;
    }
    ByteReader reader(envelope->value);
    // Fields are read in the order IcqRequest writes them. The size and the UIN are skipped, and
    // the reader's failure is checked once after the four reads.
    reader.U16Le();  // size of the rest
    reader.U32Le();  // own UIN
    const std::uint16_t type = reader.U16Le();
    const std::uint16_t sequence = reader.U16Le();
    if (reader.Failed()) {
        return std::nullopt;
    }
    if (type == kMetaReplyType) {
        const std::uint16_t subtype = reader.U16Le();
        auto content = ReadDetailsContent(subtype, reader);
        if (!content || reader.Failed()) {
            return std::nullopt;
        }
        return DetailsReply{sequence, EndsDetails(subtype), std::move(*content)};
    }
    if (type == kOfflineDone) {
        // Servers without the flag have sent everything.
        const std::uint8_t moreKept = reader.U8();
        return OfflineMessagesDone{!reader.Failed() && moreKept != 0};
    }
    if (type != kOfflineMessage) {
        return OtherIcqReply{};
    }
    const std::uint32_t sender = reader.U32Le();
    const std::uint16_t year = reader.U16Le();
    const std::uint8_t month = reader.U8();
    const std::uint8_t day = reader.U8();
    const std::uint8_t hour = reader.U8();
    const std::uint8_t minute = reader.U8();
    // If the reader fails on the body, the whole reply counts as malformed; a body read without
    // any text counts as another kind of reply.
    const auto text = ReadIcqMessageBody(reader);
    if (reader.Failed()) {
        return std::nullopt;
    }
    if (!text) {
        return OtherIcqReply{};
    }
    // The sender arrives as a number and is kept as its decimal string, and any HTML around the
    // text is removed.
    return OfflineMessage{std::to_string(sender), PlainTextOfHtml(*text),
                          UnixTimeOf(year, month, day, hour, minute)};
}

std::optional<std::uint32_t> UinNumber(std::string_view uin) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(uin.data(), uin.data() + uin.size(), value);
    // The whole string must parse: a sign, spaces, trailing characters, overflow past 32 bits, or
    // 0 each give nullopt.
    if (error != std::errc{} || end != uin.data() + uin.size() || value == 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace protocol::oscar
