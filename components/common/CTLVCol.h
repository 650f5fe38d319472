// An ordered list of CTLV records and its serialised form.
//
// Serialised form: the elements in order, each as its type (2 bytes, big-endian), its
// data length (2 bytes, big-endian) and its data. An empty list serialises to no bytes.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "CBuffer.h"
#include "CTLV.h"
#include "win32/types.h"

class CTLVCol {
  public:
    static constexpr std::size_t kElementHeaderSize = 4;

    using iterator = std::vector<CTLV>::iterator;
    using const_iterator = std::vector<CTLV>::const_iterator;

    void push_back(CTLV tlv) { items_.push_back(std::move(tlv)); }
    void clear() { items_.clear(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    CTLV& operator[](std::size_t index) { return items_[index]; }
    const CTLV& operator[](std::size_t index) const { return items_[index]; }
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    // Replaces the first element of the same type in place, or appends `tlv`.
    void Put(CTLV tlv);

    // The first element of `type`, or null.
    CTLV* GetTLV(WORD type);
    const CTLV* GetTLV(WORD type) const;

    // Size of the serialised form in bytes.
    DWORD GetDataLength() const;
    // The serialised form in a block from malloc that the caller releases with free.
    // `reserved` must be 0. Never null unless memory runs out.
    BYTE* GetBuffer(int reserved) const;
    // Appends the serialised form to `out`.
    void AppendTo(std::vector<BYTE>& out) const;
    std::vector<BYTE> Serialize() const;

    // Parses `length` bytes of the serialised form and appends the elements. Stops at the
    // first element that does not fit in the bytes left; returns false when it stopped
    // early or bytes were left over, true when the whole input was used.
    bool Unpack(const BYTE* bytes, DWORD length);

    // Reads a serialised form where it lies, as Unpack reads it: calls visit(type, data)
    // for each element up to the first that does not fit. Returns the bytes read.
    template <typename Visit>
    static std::size_t Walk(std::span<const BYTE> bytes, Visit&& visit) {
        std::size_t pos = 0;
        while (bytes.size() - pos >= kElementHeaderSize) {
            const WORD type = CBuffer::Unpack16(bytes.data() + pos);
            const WORD dataLength = CBuffer::Unpack16(bytes.data() + pos + 2);
            if (bytes.size() - pos - kElementHeaderSize < dataLength) {
                break;
            }
            visit(type, bytes.subspan(pos + kElementHeaderSize, dataLength));
            pos += kElementHeaderSize + dataLength;
        }
        return pos;
    }

    friend bool operator==(const CTLVCol&, const CTLVCol&) = default;

  private:
    std::vector<CTLV> items_;
};
