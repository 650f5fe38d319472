// Builds the bytes of an outgoing frame: numbers in either byte order, runs of bytes and
// TLVs. Lengths that do not fit their field are a caller's fault that would corrupt the
// stream, so the builders that take text cut it to fit before they get here.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "oscar/byte_reader.h"

namespace protocol::oscar {

class ByteWriter {
  public:
    ByteWriter& U8(std::uint8_t value);
    ByteWriter& U16(std::uint16_t value);
    ByteWriter& U32(std::uint32_t value);
    ByteWriter& U16Le(std::uint16_t value);
    ByteWriter& U32Le(std::uint32_t value);
    ByteWriter& Append(Bytes bytes);
    ByteWriter& Append(std::string_view text);
    // type, 16-bit length, value.
    ByteWriter& Tlv(std::uint16_t type, Bytes value);
    ByteWriter& Tlv(std::uint16_t type, std::string_view value);
    ByteWriter& TlvU16(std::uint16_t type, std::uint16_t value);
    ByteWriter& TlvU32(std::uint16_t type, std::uint32_t value);

    const std::vector<std::uint8_t>& Data() const { return data_; }
    std::vector<std::uint8_t> Take() { return std::move(data_); }
    std::size_t Size() const { return data_.size(); }

  private:
    std::vector<std::uint8_t> data_;
};

inline Bytes AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace protocol::oscar
