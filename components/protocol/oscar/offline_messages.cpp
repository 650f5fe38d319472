#include "oscar/offline_messages.h"

#include <charconv>

#include "oscar/byte_writer.h"
#include "oscar/families.h"
#include "oscar/message_text.h"
#include "oscar/tlv.h"

namespace protocol::oscar {

namespace {

constexpr std::uint16_t kEnvelopeTlv = 0x0001;
constexpr std::uint16_t kOfflineRequest = 0x003C;
constexpr std::uint16_t kOfflineDelete = 0x003E;
constexpr std::uint16_t kOfflineMessage = 0x0041;
constexpr std::uint16_t kOfflineDone = 0x0042;

constexpr std::uint8_t kPlainMessage = 0x01;

// The request inside its envelope: little-endian, as the ICQ servers had it before OSCAR.
Command IcqRequest(std::uint32_t ownUin, std::uint16_t type, std::uint16_t sequence) {
    ByteWriter body;
    body.U32Le(ownUin).U16Le(type).U16Le(sequence);
    ByteWriter envelope;
    envelope.U16Le(static_cast<std::uint16_t>(body.Size())).Append(body.Data());
    ByteWriter data;
    data.Tlv(kEnvelopeTlv, envelope.Data());
    return {family::kIcqExtensions, icq::kRequest, data.Take()};
}

}  // namespace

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
    reader.U16Le();  // size of the rest
    reader.U32Le();  // own UIN
    const std::uint16_t type = reader.U16Le();
    reader.U16Le();  // sequence
    if (reader.Failed()) {
        return std::nullopt;
    }
    if (type == kOfflineDone) {
        return OfflineMessagesDone{};
    }
    if (type != kOfflineMessage) {
        return OtherIcqReply{};
    }
    const std::uint32_t sender = reader.U32Le();
    reader.Skip(2 + 4);  // year, month, day, hour, minute: the program stamps arrival time
    const std::uint8_t kind = reader.U8();
    reader.U8();  // flags
    Bytes text = reader.Take(reader.U16Le());
    if (reader.Failed()) {
        return std::nullopt;
    }
    if (kind != kPlainMessage) {
        return OtherIcqReply{};
    }
    if (!text.empty() && text.back() == 0) {
        text = text.first(text.size() - 1);
    }
    return OfflineMessage{std::to_string(sender), PlainTextOfHtml(DecodeEightBitText(text))};
}

std::optional<std::uint32_t> UinNumber(std::string_view uin) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(uin.data(), uin.data() + uin.size(), value);
    if (error != std::errc{} || end != uin.data() + uin.size() || value == 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace protocol::oscar
