/*
 * Builds CTLV records: data of up to four bytes is copied into the element's in-place bytes, and
 * longer data goes into a shared block. That block is either a fresh one that Load fills, or an
 * existing one the element points into at an offset. Equality compares type, length and data
 * bytes, never where the data lives.
 */
#include "CTLV.h"

#include <algorithm>
#include <cstring>

#include "CBuffer.h"

CTLV::CTLV(WORD type, BYTE value) : type_(type), length_(1) {
    inPlaceOrOffset_.bytes[0] = value;
}

CTLV::CTLV(WORD type, DWORD value) : type_(type), length_(4) {
    CBuffer::Pack32(inPlaceOrOffset_.bytes.data(), value);
}

CTLV::CTLV(WORD type, WORD length, const BYTE* data) {
    Load(type, length, data);
}

CTLV::CTLV(WORD type, WORD length, SharedBytes block, std::size_t offset)
    : type_(type), length_(length) {
    // Short data is copied even out of a block, so a short element holds no reference to any
    // block.
    if (length <= kInPlaceLength) {
        std::copy_n(block.Data() + offset, length, inPlaceOrOffset_.bytes.begin());
    } else {
        inPlaceOrOffset_.offset = static_cast<std::uint32_t>(offset);
        block_ = std::move(block);
    }
}

void CTLV::Load(WORD type, WORD length, const BYTE* data) {
    type_ = type;
    length_ = length;
    BYTE* target = nullptr;
    if (length > kInPlaceLength) {
        block_ = SharedBytes::Allocate(length);
        inPlaceOrOffset_.offset = 0;
        target = block_.Fill();
    } else {
        block_ = SharedBytes();
        // Zeroing all four bytes first keeps the unused ones zero; for example, a 2-byte Load
        // leaves bytes 2 and 3 at 0.
        inPlaceOrOffset_.bytes = {};
        target = inPlaceOrOffset_.bytes.data();
    }
    if (data != nullptr) {
        std::memcpy(target, data, length);
    } else {
        std::memset(target, 0, length);
    }
}

bool operator==(const CTLV& a, const CTLV& b) {
    return a.type_ == b.type_ && a.length_ == b.length_ &&
           (a.length_ == 0 || std::memcmp(a.GetData(), b.GetData(), a.length_) == 0);
}
