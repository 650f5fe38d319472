// MD5 (RFC 1321), which the sign-on uses to answer the server's challenge without sending
// the password. Not for anything that needs a strong hash.
#pragma once

#include <array>
#include <cstdint>

#include "oscar/byte_reader.h"

namespace protocol::oscar {

using Md5Digest = std::array<std::uint8_t, 16>;

class Md5 {
  public:
    Md5();
    Md5& Update(Bytes bytes);
    // Ends the hash; the object is not used afterwards.
    Md5Digest Finish();

  private:
    void Transform(const std::uint8_t* block);

    std::array<std::uint32_t, 4> state_;
    std::array<std::uint8_t, 64> buffer_{};
    std::uint64_t length_ = 0;  // bytes hashed so far
};

Md5Digest Md5Of(Bytes bytes);

}  // namespace protocol::oscar
