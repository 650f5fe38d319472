/*
 * Reads a contact's user-info block into its UIN and status value, maps a status word to a
 * ContactStatus by its strongest bit, and builds the reverse word and the service command that
 * sets the user's own status. Both directions share the bit constants, so every status written by
 * WordOfStatus reads back as itself, except Offline, which reads back as Online.
 */
#include "oscar/presence.h"

#include "oscar/byte_writer.h"
#include "oscar/families.h"
#include "oscar/tlv.h"

namespace protocol::oscar {

namespace {

// TLV type of the status, both in a user-info block and in the set-status command.
constexpr std::uint16_t kStatusTlv = 0x0006;

// Bits of the status word. Several statuses carry the bits of milder ones as well (do not
// disturb = 0x13), so the strongest bit decides.
constexpr std::uint16_t kAwayBit = 0x0001;
constexpr std::uint16_t kDoNotDisturbBit = 0x0002;
constexpr std::uint16_t kNotAvailableBit = 0x0004;
constexpr std::uint16_t kOccupiedBit = 0x0010;
constexpr std::uint16_t kFreeForChatBit = 0x0020;
constexpr std::uint16_t kInvisibleBit = 0x0100;

}  // namespace

std::optional<UserInfo> ReadUserInfo(ByteReader& reader) {
    UserInfo info;
    info.uin = AsString(reader.TakeU8Sized());
    reader.U16();  // warning level
    const std::uint16_t count = reader.U16();
    const auto tlvs = TlvList::ParseCounted(reader, count);
    // One check after all reads covers a cut-short UIN or warning level as well as a bad TLV list.
    if (reader.Failed() || !tlvs) {
        return std::nullopt;
    }
    info.status = tlvs->U32(kStatusTlv);
    return info;
}

ContactStatus StatusOfWord(std::optional<std::uint32_t> status) {
    // Only the low half is the status word; the flags half is dropped. For example, 0x00020013
    // gives 0x0013, which is DoNotDisturb because that bit is tested before the occupied and away
    // bits.
    const auto word = static_cast<std::uint16_t>(status.value_or(0));
    if (word & kInvisibleBit) {
        return ContactStatus::Invisible;
    }
    if (word & kDoNotDisturbBit) {
        return ContactStatus::DoNotDisturb;
    }
    if (word & kOccupiedBit) {
        return ContactStatus::Occupied;
    }
    if (word & kNotAvailableBit) {
        return ContactStatus::NotAvailable;
    }
    if (word & kAwayBit) {
        return ContactStatus::Away;
    }
    if (word & kFreeForChatBit) {
        return ContactStatus::FreeForChat;
    }
    return ContactStatus::Online;
}

std::uint16_t WordOfStatus(ContactStatus status) {
    switch (status) {
        case ContactStatus::Away:
            return kAwayBit;
        case ContactStatus::NotAvailable:
            return kNotAvailableBit | kAwayBit;
        case ContactStatus::Occupied:
            return kOccupiedBit | kAwayBit;
        case ContactStatus::DoNotDisturb:
            // 0x13: the mildest bits go along, as the bit comment says.
            return kOccupiedBit | kDoNotDisturbBit | kAwayBit;
        case ContactStatus::FreeForChat:
            return kFreeForChatBit;
        case ContactStatus::Invisible:
            return kInvisibleBit;
        case ContactStatus::Online:
        // Online and Offline both send the word 0.
        case ContactStatus::Offline:
            break;
    }
    return 0;
}

Command SetStatusCommand(ContactStatus status) {
    ByteWriter data;
    // The 16-bit word goes into a 32-bit TLV, so the flags half is always zero.
    data.TlvU32(kStatusTlv, WordOfStatus(status));
    return {family::kService, service::kSetStatus, data.Take()};
}

}  // namespace protocol::oscar
