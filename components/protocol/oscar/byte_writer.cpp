/*
 * Implements ByteWriter by appending to one vector. Each method returns the writer, so calls chain
 * in wire order until Take() moves the bytes out.
 */
#include "oscar/byte_writer.h"

namespace protocol::oscar {

ByteWriter& ByteWriter::U8(std::uint8_t value) {
    data_.push_back(value);
    return *this;
}

ByteWriter& ByteWriter::U16(std::uint16_t value) {
    data_.push_back(static_cast<std::uint8_t>(value >> 8));
    data_.push_back(static_cast<std::uint8_t>(value));
    return *this;
}

ByteWriter& ByteWriter::U32(std::uint32_t value) {
    // High half first, so 0x01020304 goes out as 01 02 03 04; U32Le writes it as 04 03 02 01.
    U16(static_cast<std::uint16_t>(value >> 16));
    return U16(static_cast<std::uint16_t>(value));
}

ByteWriter& ByteWriter::U16Le(std::uint16_t value) {
    data_.push_back(static_cast<std::uint8_t>(value));
    data_.push_back(static_cast<std::uint8_t>(value >> 8));
    return *this;
}

ByteWriter& ByteWriter::U32Le(std::uint32_t value) {
    U16Le(static_cast<std::uint16_t>(value));
    return U16Le(static_cast<std::uint16_t>(value >> 16));
}

ByteWriter& ByteWriter::Append(Bytes bytes) {
    data_.insert(data_.end(), bytes.begin(), bytes.end());
    return *this;
}

ByteWriter& ByteWriter::Append(std::string_view text) {
    return Append(AsBytes(text));
}

ByteWriter& ByteWriter::Tlv(std::uint16_t type, Bytes value) {
    U16(type);
    // The length is cast to 16 bits, so a value must be at most 0xFFFF bytes, or the length field
    // would not match the bytes that follow.
    U16(static_cast<std::uint16_t>(value.size()));
    return Append(value);
}

ByteWriter& ByteWriter::Tlv(std::uint16_t type, std::string_view value) {
    return Tlv(type, AsBytes(value));
}

ByteWriter& ByteWriter::TlvU16(std::uint16_t type, std::uint16_t value) {
    U16(type);
    // Fixed-width TLVs write their own length: 2 here and 4 in TlvU32.
    U16(2);
    return U16(value);
}

ByteWriter& ByteWriter::TlvU32(std::uint16_t type, std::uint32_t value) {
    U16(type);
    U16(4);
    return U32(value);
}

}  // namespace protocol::oscar
