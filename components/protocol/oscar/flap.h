// FLAP, the framing of every OSCAR connection: a '*' marker, a channel, a sequence number
// and a 16-bit length, then the payload.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "oscar/byte_reader.h"

namespace protocol::oscar {

enum class FlapChannel : std::uint8_t {
    SignOn = 1,  // connection hello: protocol version, then cookie or nothing
    Data = 2,    // SNACs
    Error = 3,
    SignOff = 4,  // either side closes; may carry TLVs with a reason
    KeepAlive = 5,
};

inline constexpr std::uint8_t kFlapMarker = 0x2A;
inline constexpr std::size_t kFlapHeaderSize = 6;
inline constexpr std::uint32_t kFlapVersion = 1;

struct FlapFrame {
    std::uint8_t channel = 0;
    std::uint16_t sequence = 0;
    std::vector<std::uint8_t> payload;
};

// A payload longer than 0xFFFF bytes cannot be framed; callers keep theirs smaller.
std::vector<std::uint8_t> EncodeFlap(FlapChannel channel, std::uint16_t sequence, Bytes payload);

// Cuts a byte stream into frames. A frame that does not start with the marker means the
// stream is out of step for good: the decoder stops and says so, since nothing after it
// can be trusted. At most one partial frame (header plus 64 KiB) is ever held.
class FlapDecoder {
  public:
    void Feed(Bytes bytes);
    // The next complete frame, if any.
    std::optional<FlapFrame> Next();
    bool Broken() const { return broken_; }
    // Whether the bytes held so far begin a sign-off frame that has not come whole: a
    // server may close the connection while it writes one.
    bool SignOffBegun() const;

  private:
    std::deque<std::uint8_t> pending_;
    bool broken_ = false;
};

}  // namespace protocol::oscar
