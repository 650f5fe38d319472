// One typed record: a 16-bit type and up to 65,535 bytes of data.
//
// The data never changes once set (Load replaces it whole), so copies share it: data of up
// to kInPlaceLength bytes (numbers, flags) is held in the element itself, longer data in a
// shared block. Elements unpacked from a shared block (a whole history file read at once)
// refer to that block instead of copying their data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "SharedBytes.h"
#include "win32/types.h"

class CTLV {
  public:
    static constexpr std::size_t kMaxDataLength = 0xFFFF;
    static constexpr std::size_t kInPlaceLength = 4;

    CTLV() = default;
    // One data byte.
    CTLV(WORD type, BYTE value);
    // Four data bytes, big-endian.
    CTLV(WORD type, DWORD value);
    // `length` bytes copied from `data` (zeros when `data` is null).
    CTLV(WORD type, WORD length, const BYTE* data);
    // The `length` bytes at `offset` in `block`: nothing is copied.
    CTLV(WORD type, WORD length, SharedBytes block, std::size_t offset);

    CTLV(const CTLV&) = default;
    CTLV& operator=(const CTLV&) = default;
    // A moved-from element is empty. Defined here: collections move their elements by the
    // hundred thousand when a long history is loaded.
    CTLV(CTLV&& other)
    noexcept
        : type_(other.type_),
          length_(std::exchange(other.length_, 0)),
          inPlaceOrOffset_(other.inPlaceOrOffset_),
          block_(std::move(other.block_)) {}
    CTLV& operator=(CTLV&& other) noexcept {
        type_ = other.type_;
        length_ = std::exchange(other.length_, 0);
        inPlaceOrOffset_ = other.inPlaceOrOffset_;
        block_ = std::move(other.block_);
        return *this;
    }
    ~CTLV() = default;

    // Replaces type and data, as the three-argument constructor.
    void Load(WORD type, WORD length, const BYTE* data);

    WORD GetType() const { return type_; }
    WORD GetDataLength() const { return length_; }
    // Null when the data is empty.
    const BYTE* GetData() const {
        if (length_ == 0) {
            return nullptr;
        }
        return length_ <= kInPlaceLength ? inPlaceOrOffset_.bytes.data()
                                         : block_.Data() + inPlaceOrOffset_.offset;
    }

    friend bool operator==(const CTLV& a, const CTLV& b);

  private:
    friend class CTLVCol;  // unpacks straight into its elements

    WORD type_ = 0;
    WORD length_ = 0;
    // The data itself when it is short, else where it starts in the block.
    union InPlaceOrOffset {
        std::array<BYTE, kInPlaceLength> bytes;
        std::uint32_t offset;
    } inPlaceOrOffset_{};
    SharedBytes block_;  // only for longer data
};
