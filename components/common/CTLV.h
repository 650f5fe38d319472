// One typed record: a 16-bit type and up to 65,535 bytes of data.
#pragma once

#include <cstddef>
#include <vector>

#include "win32/types.h"

class CTLV {
  public:
    static constexpr std::size_t kMaxDataLength = 0xFFFF;

    CTLV() = default;
    // One data byte.
    CTLV(WORD type, BYTE value);
    // Four data bytes, big-endian.
    CTLV(WORD type, DWORD value);
    // `length` bytes copied from `data` (zeros when `data` is null).
    CTLV(WORD type, WORD length, const BYTE* data);

    // Replaces type and data, as the three-argument constructor.
    void Load(WORD type, WORD length, const BYTE* data);

    WORD GetType() const { return type_; }
    WORD GetDataLength() const { return static_cast<WORD>(data_.size()); }
    // Null when the data is empty.
    const BYTE* GetData() const { return data_.empty() ? nullptr : data_.data(); }

    friend bool operator==(const CTLV&, const CTLV&) = default;

  private:
    WORD type_ = 0;
    std::vector<BYTE> data_;
};
