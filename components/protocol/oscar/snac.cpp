/*
 * Builds and reads SNAC commands: EncodeSnac writes the ten-byte header with zero flags ahead of
 * the data. ParseSnac reads that header back, skips a length-prefixed block when the flag says one
 * is there, and rejects a payload the reader ran out on.
 */
#include "oscar/snac.h"

#include "oscar/byte_writer.h"

namespace protocol::oscar {

std::vector<std::uint8_t> EncodeSnac(std::uint16_t family, std::uint16_t subtype,
                                     std::uint32_t requestId, Bytes data) {
    ByteWriter snac;
    snac.U16(family).U16(subtype).U16(0).U32(requestId).Append(data);
    return snac.Take();
}

std::optional<Snac> ParseSnac(Bytes payload) {
    ByteReader reader(payload);
    Snac snac;
    snac.family = reader.U16();
    snac.subtype = reader.U16();
    snac.flags = reader.U16();
    snac.requestId = reader.U32();
    if (snac.flags & kSnacFlagPrefixBlock) {
        reader.TakeU16Sized();
    }
    snac.data = reader.Rest();
    if (reader.Failed()) {
        return std::nullopt;
    }
    return snac;
}

}  // namespace protocol::oscar
