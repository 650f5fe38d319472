#include "CTLVCol.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "CBuffer.h"

CTLV* CTLVCol::GetTLV(WORD type) {
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [type](const CTLV& t) { return t.GetType() == type; });
    return found == items_.end() ? nullptr : &*found;
}

const CTLV* CTLVCol::GetTLV(WORD type) const {
    return const_cast<CTLVCol*>(this)->GetTLV(type);
}

void CTLVCol::Put(CTLV tlv) {
    if (CTLV* existing = GetTLV(tlv.GetType())) {
        *existing = std::move(tlv);
    } else {
        items_.push_back(std::move(tlv));
    }
}

DWORD CTLVCol::GetDataLength() const {
    DWORD total = 0;
    for (const CTLV& tlv : items_) {
        total += static_cast<DWORD>(kElementHeaderSize + tlv.GetDataLength());
    }
    return total;
}

void CTLVCol::AppendTo(std::vector<BYTE>& out) const {
    out.reserve(out.size() + GetDataLength());
    for (const CTLV& tlv : items_) {
        BYTE head[kElementHeaderSize];
        CBuffer::Pack16(head, tlv.GetType());
        CBuffer::Pack16(head + 2, tlv.GetDataLength());
        out.insert(out.end(), head, head + kElementHeaderSize);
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
    auto* block = static_cast<BYTE*>(std::malloc(std::max<std::size_t>(bytes.size(), 1)));
    if (block != nullptr && !bytes.empty()) {
        std::memcpy(block, bytes.data(), bytes.size());
    }
    return block;
}

bool CTLVCol::Unpack(const BYTE* bytes, DWORD length) {
    const std::size_t used = Walk({bytes, length}, [this](WORD type, std::span<const BYTE> data) {
        items_.emplace_back(type, static_cast<WORD>(data.size()), data.data());
    });
    return used == length;
}
