/*
 * Implements ByteReader's reads. Every numeric read goes through Take, so one bounds check covers
 * them all.
 */
#include "oscar/byte_reader.h"

namespace protocol::oscar {

Bytes ByteReader::Take(std::size_t count) {
    // Once the reader has failed, every later Take fails too. Moving position_ to the end makes
    // AtEnd() true, so parsers stop looking for optional fields.
    if (failed_ || count > Remaining()) {
        failed_ = true;
        position_ = data_.size();
        return {};
    }
    const Bytes taken = data_.subspan(position_, count);
    position_ += count;
    return taken;
}

std::uint8_t ByteReader::U8() {
    const Bytes b = Take(1);
    return b.empty() ? 0 : b[0];
}

std::uint16_t ByteReader::U16() {
    const Bytes b = Take(2);
    // Big-endian: bytes 01 02 read as 0x0102, while U16Le reads them as 0x0201.
    return b.empty() ? 0 : static_cast<std::uint16_t>((b[0] << 8) | b[1]);
}

std::uint32_t ByteReader::U32() {
    const Bytes b = Take(4);
    return b.empty() ? 0
                     : (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
                           (std::uint32_t{b[2]} << 8) | b[3];
}

std::uint16_t ByteReader::U16Le() {
    const Bytes b = Take(2);
    return b.empty() ? 0 : static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t ByteReader::U32Le() {
    const Bytes b = Take(4);
    return b.empty() ? 0
                     : b[0] | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) |
                           (std::uint32_t{b[3]} << 24);
}

}  // namespace protocol::oscar
