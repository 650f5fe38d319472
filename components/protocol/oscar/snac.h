// SNAC, the command inside a data frame: family, subtype, flags and a request id, then the
// command's own data.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "oscar/byte_reader.h"

namespace protocol::oscar {

inline constexpr std::size_t kSnacHeaderSize = 10;
// The server sets this flag when a length-prefixed block comes before the data.
inline constexpr std::uint16_t kSnacFlagPrefixBlock = 0x8000;
// The server sets this flag when more answers to the same request follow.
inline constexpr std::uint16_t kSnacFlagMoreFollow = 0x0001;

struct Snac {
    std::uint16_t family = 0;
    std::uint16_t subtype = 0;
    std::uint16_t flags = 0;
    std::uint32_t requestId = 0;
    Bytes data;  // points into the parsed payload
};

std::vector<std::uint8_t> EncodeSnac(std::uint16_t family, std::uint16_t subtype,
                                     std::uint32_t requestId, Bytes data);

// nullopt when the payload is too short for the header or the prefix block.
std::optional<Snac> ParseSnac(Bytes payload);

}  // namespace protocol::oscar
