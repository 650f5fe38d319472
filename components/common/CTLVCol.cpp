/*
 * Keeps records in four in-place slots until a fifth arrives, then moves them all into a vector;
 * begin() picks the storage by whether that vector is empty. Every append goes through AppendSlot,
 * which hands out the next empty slot in either storage. Unpacking reads elements where they lie
 * and fills slots through Fill, with a callback giving the block for longer data.
 */
#include "CTLVCol.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "CBuffer.h"

CTLVCol::CTLVCol(CTLVCol&& other) noexcept
    : inPlace_(std::move(other.inPlace_)),
      spilled_(std::move(other.spilled_)),
      size_(std::exchange(other.size_, 0)) {
    // A moved-from vector is valid but not surely empty; clearing it keeps other's begin() on its
    // in-place array, whose elements the move left empty.
    other.spilled_.clear();
}

CTLVCol& CTLVCol::operator=(CTLVCol&& other) noexcept {
    if (this != &other) {
        inPlace_ = std::move(other.inPlace_);
        spilled_ = std::move(other.spilled_);
        size_ = std::exchange(other.size_, 0);
        other.spilled_.clear();
    }
    return *this;
}

CTLV& CTLVCol::AppendSpilled() {
    // On the first spill the four in-place elements move out, leaving the empty slots the array
    // needs; pointers taken earlier into the array no longer reach them.
    if (spilled_.empty()) {
        spilled_.reserve(2 * kInPlaceCount);
        for (CTLV& element : inPlace_) {
            spilled_.push_back(std::exchange(element, CTLV()));
        }
    }
    ++size_;
    return spilled_.emplace_back();
}

void CTLVCol::push_back(CTLV tlv) {
    AppendSlot() = std::move(tlv);
}

void CTLVCol::clear() {
    // Resetting each slot releases the blocks that long elements hold.
    std::fill(inPlace_.begin(), inPlace_.end(), CTLV());
    spilled_.clear();
    size_ = 0;
}

bool operator==(const CTLVCol& a, const CTLVCol& b) {
    // Equal only with the same count and equal elements in the same order.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

CTLV* CTLVCol::GetTLV(WORD type) {
    const auto found =
        std::find_if(begin(), end(), [type](const CTLV& t) { return t.GetType() == type; });
    // The search is linear, so a later element of the same type is never returned.
    return found == end() ? nullptr : found;
}

const CTLV* CTLVCol::GetTLV(WORD type) const {
    return const_cast<CTLVCol*>(this)->GetTLV(type);
}

void CTLVCol::Put(CTLV tlv) {
    if (CTLV* existing = GetTLV(tlv.GetType())) {
        *existing = std::move(tlv);
    } else {
        push_back(std::move(tlv));
    }
}

DWORD CTLVCol::GetDataLength() const {
    DWORD total = 0;
    for (const CTLV& tlv : *this) {
        // Each element adds its 4-byte header; for example, data of 1 and 10 bytes gives 5 + 14 =
        // 19.
        total += static_cast<DWORD>(kElementHeaderSize + tlv.GetDataLength());
    }
    return total;
}

void CTLVCol::AppendTo(std::vector<BYTE>& out) const {
    out.reserve(out.size() + GetDataLength());
    for (const CTLV& tlv : *this) {
        BYTE head[kElementHeaderSize];
        CBuffer::Pack16(head, tlv.GetType());
        CBuffer::Pack16(head + 2, tlv.GetDataLength());
        out.insert(out.end(), head, head + kElementHeaderSize);
        // Empty data is skipped, as GetData is null then.
        if (tlv.GetDataLength() > 0) {
            out.insert(out.end(), tlv.GetData(), tlv.GetData() + tlv.GetDataLength());
        }
    }
}

std::vector<BYTE> CTLVCol::Serialize() const {
    std::vector<BYTE> out;
    AppendTo(out);
    return out;
}

BYTE* CTLVCol::GetBuffer(int /*reserved*/) const {
    const std::vector<BYTE> bytes = Serialize();
    // At least one byte is requested, so an empty list still gets a non-null block.
    auto* block = static_cast<BYTE*>(std::malloc(std::max<std::size_t>(bytes.size(), 1)));
    if (block != nullptr && !bytes.empty()) {
        std::memcpy(block, bytes.data(), bytes.size());
    }
    return block;
}

template <class ShareLongData>
void CTLVCol::Fill(CTLV& slot, const Element& element, ShareLongData& share) {
    slot.type_ = element.type;
    slot.length_ = static_cast<WORD>(element.data.size());
    if (element.data.size() <= CTLV::kInPlaceLength) {
        // Byte by byte: a call to copy at most four bytes costs more than the copy.
        for (std::size_t i = 0; i < CTLV::kInPlaceLength; ++i) {
            // All four bytes are written, the unused ones as zero, as Load leaves them.
            slot.inPlaceOrOffset_.bytes[i] = i < element.data.size() ? element.data[i] : BYTE{0};
        }
    } else {
        auto [block, offset] = share(element.data);
        slot.block_ = std::move(block);
        slot.inPlaceOrOffset_.offset = static_cast<std::uint32_t>(offset);
    }
}

template <class ShareLongData>
bool CTLVCol::UnpackWith(std::span<const BYTE> bytes, ShareLongData& share) {
    // Each element is filled where it lies, and while they fit in place their count is kept
    // here rather than in the collection: a long history is hundreds of thousands of them.
    std::size_t pos = 0;
    // Only while nothing has spilled are the in-place slots filled directly, starting after the
    // elements already held.
    if (spilled_.empty()) {
        std::size_t count = size_;
        for (; count < kInPlaceCount; ++count) {
            const std::optional<Element> element = ReadElement(bytes, pos);
            if (!element) {
                break;
            }
            Fill(inPlace_[count], *element, share);
        }
        size_ = count;
    }
    // Everything past the fourth element goes through AppendSlot, which spills as needed.
    while (const std::optional<Element> element = ReadElement(bytes, pos)) {
        Fill(AppendSlot(), *element, share);
    }
    // For example, 10 bytes holding a 6-byte element followed by a header claiming 8 data bytes
    // append one element, leave pos at 6 and return false.
    return pos == bytes.size();
}

bool CTLVCol::Unpack(const BYTE* bytes, DWORD length) {
    // Each longer element gets its own new block with a copy of its data, at offset 0, so the
    // elements outlive `bytes`.
    auto copyOut = [](std::span<const BYTE> data) {
        SharedBytes copy = SharedBytes::Allocate(data.size());
        std::memcpy(copy.Fill(), data.data(), data.size());
        return std::pair(std::move(copy), std::size_t{0});
    };
    return UnpackWith({bytes, length}, copyOut);
}

CTLVCol::CTLVCol(SharedBytes::Copies& copies, std::size_t offset, DWORD length) {
    const BYTE* start = copies.Block().Data();
    auto share = [&copies, start](std::span<const BYTE> data) {
        // The offset is measured from the block's start, not from `offset`, because elements point
        // into the whole block.
        return std::pair(copies.Make(), static_cast<std::size_t>(data.data() - start));
    };
    // Elements before the first one that does not fit are kept; the result is not reported.
    UnpackWith({start + offset, length}, share);
}
