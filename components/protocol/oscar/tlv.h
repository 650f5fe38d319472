// TLVs (16-bit type, 16-bit length, value) as they come from the network. A list is only
// made when every length fits inside its buffer; values point into that buffer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "oscar/byte_reader.h"

namespace protocol::oscar {

struct Tlv {
    std::uint16_t type = 0;
    Bytes value;
};

class TlvList {
  public:
    // Every TLV to the end of `bytes`; nullopt when one is cut short.
    static std::optional<TlvList> Parse(Bytes bytes);
    // `count` TLVs from the reader (a block with a leading count); nullopt when one is cut
    // short, and the reader is failed then.
    static std::optional<TlvList> ParseCounted(ByteReader& reader, std::size_t count);

    // The first TLV of `type`.
    const Tlv* Find(std::uint16_t type) const;
    bool Has(std::uint16_t type) const { return Find(type) != nullptr; }
    // The value of a TLV of `type` read as a number; nullopt when it is missing or of
    // another size.
    std::optional<std::uint16_t> U16(std::uint16_t type) const;
    std::optional<std::uint32_t> U32(std::uint16_t type) const;
    std::optional<std::string> Text(std::uint16_t type) const;

    const std::vector<Tlv>& All() const { return items_; }

  private:
    std::vector<Tlv> items_;
};

}  // namespace protocol::oscar
