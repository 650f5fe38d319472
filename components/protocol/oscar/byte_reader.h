// Reads big- and little-endian numbers and byte runs from a buffer that came from the
// network. Reading past the end never touches memory outside the buffer: it gives zeros
// or an empty run and marks the reader as failed, so a parser checks Failed() once at
// the end instead of before every field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace protocol::oscar {

using Bytes = std::span<const std::uint8_t>;

class ByteReader {
  public:
    explicit ByteReader(Bytes data) : data_(data) {}

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::uint16_t U16Le();
    std::uint32_t U32Le();
    // The next `count` bytes; empty (and failed) when fewer are left.
    Bytes Take(std::size_t count);
    // Bytes after a length of the given width (1, 2: big-endian).
    Bytes TakeU8Sized() { return Take(U8()); }
    Bytes TakeU16Sized() { return Take(U16()); }
    void Skip(std::size_t count) { Take(count); }
    Bytes Rest() { return Take(Remaining()); }

    std::size_t Remaining() const { return data_.size() - position_; }
    bool AtEnd() const { return Remaining() == 0; }
    bool Failed() const { return failed_; }

  private:
    Bytes data_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

// Bytes as text, one char per byte.
inline std::string AsString(Bytes bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace protocol::oscar
