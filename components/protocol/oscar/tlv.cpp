#include "oscar/tlv.h"

namespace protocol::oscar {

namespace {

bool ReadOne(ByteReader& reader, std::vector<Tlv>& items) {
    Tlv tlv;
    tlv.type = reader.U16();
    tlv.value = reader.TakeU16Sized();
    if (reader.Failed()) {
        return false;
    }
    items.push_back(tlv);
    return true;
}

}  // namespace

std::optional<TlvList> TlvList::Parse(Bytes bytes) {
    ByteReader reader(bytes);
    TlvList list;
    while (!reader.AtEnd()) {
        if (!ReadOne(reader, list.items_)) {
            return std::nullopt;
        }
    }
    return list;
}

std::optional<TlvList> TlvList::ParseCounted(ByteReader& reader, std::size_t count) {
    TlvList list;
    // The count comes from the network: the items are only kept as they are read, so a
    // huge count over a short buffer fails at the end of the buffer.
    for (std::size_t i = 0; i < count; ++i) {
        if (!ReadOne(reader, list.items_)) {
            return std::nullopt;
        }
    }
    return list;
}

const Tlv* TlvList::Find(std::uint16_t type) const {
    for (const Tlv& tlv : items_) {
        if (tlv.type == type) {
            return &tlv;
        }
    }
    return nullptr;
}

std::optional<std::uint16_t> TlvList::U16(std::uint16_t type) const {
    const Tlv* tlv = Find(type);
    if (!tlv || tlv->value.size() != 2) {
        return std::nullopt;
    }
    return ByteReader(tlv->value).U16();
}

std::optional<std::uint32_t> TlvList::U32(std::uint16_t type) const {
    const Tlv* tlv = Find(type);
    if (!tlv || tlv->value.size() != 4) {
        return std::nullopt;
    }
    return ByteReader(tlv->value).U32();
}

std::optional<std::string> TlvList::Text(std::uint16_t type) const {
    const Tlv* tlv = Find(type);
    if (!tlv) {
        return std::nullopt;
    }
    return AsString(tlv->value);
}

}  // namespace protocol::oscar
