// An ordered list of CTLV records and its serialised form.
//
// Serialised form: the elements in order, each as its type (2 bytes, big-endian), its
// data length (2 bytes, big-endian) and its data. An empty list serialises to no bytes.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "CBuffer.h"
#include "CTLV.h"
#include "win32/types.h"

class CTLVCol {
  public:
    static constexpr std::size_t kElementHeaderSize = 4;

    using iterator = CTLV*;
    using const_iterator = const CTLV*;

    CTLVCol() = default;
    // The elements of the `length` bytes at `offset` in the block of `copies`, a block that
    // never changes, read as Unpack reads them: they refer to the block instead of copying
    // their data. Built in place, as a loaded history builds hundreds of thousands.
    CTLVCol(SharedBytes::Copies& copies, std::size_t offset, DWORD length);
    CTLVCol(const CTLVCol&) = default;
    CTLVCol& operator=(const CTLVCol&) = default;
    CTLVCol(CTLVCol&& other) noexcept;
    CTLVCol& operator=(CTLVCol&& other) noexcept;
    ~CTLVCol() = default;

    void push_back(CTLV tlv);
    void clear();
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    CTLV& operator[](std::size_t index) { return begin()[index]; }
    const CTLV& operator[](std::size_t index) const { return begin()[index]; }
    iterator begin() { return spilled_.empty() ? inPlace_.data() : spilled_.data(); }
    iterator end() { return begin() + size_; }
    const_iterator begin() const { return spilled_.empty() ? inPlace_.data() : spilled_.data(); }
    const_iterator end() const { return begin() + size_; }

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

    // One element of a serialised form, where it lies.
    struct Element {
        WORD type;
        std::span<const BYTE> data;
    };
    // The element at `pos` in `bytes`, moving `pos` past it, or nothing (and `pos` stays)
    // when no whole element is left there.
    static std::optional<Element> ReadElement(std::span<const BYTE> bytes, std::size_t& pos) {
        if (bytes.size() - pos < kElementHeaderSize) {
            return std::nullopt;
        }
        const WORD type = CBuffer::Unpack16(bytes.data() + pos);
        const WORD dataLength = CBuffer::Unpack16(bytes.data() + pos + 2);
        if (bytes.size() - pos - kElementHeaderSize < dataLength) {
            return std::nullopt;
        }
        const std::size_t start = pos + kElementHeaderSize;
        pos = start + dataLength;
        return Element{type, bytes.subspan(start, dataLength)};
    }

    // Reads a serialised form where it lies, as Unpack reads it: calls visit(type, data)
    // for each element up to the first that does not fit. Returns the bytes read.
    template <typename Visit>
    static std::size_t Walk(std::span<const BYTE> bytes, Visit&& visit) {
        std::size_t pos = 0;
        while (const std::optional<Element> element = ReadElement(bytes, pos)) {
            visit(element->type, element->data);
        }
        return pos;
    }

    friend bool operator==(const CTLVCol& a, const CTLVCol& b);

  private:
    // Most collections (a history record, a preferences block) have a few elements: they
    // stay inside the collection, and only a longer one takes a list of its own. A list
    // of many thousands of records then costs no allocation per record.
    static constexpr std::size_t kInPlaceCount = 4;

    // An empty element at the end, for the caller to fill.
    CTLV& AppendSlot() {
        if (spilled_.empty() && size_ < kInPlaceCount) {
            return inPlace_[size_++];
        }
        return AppendSpilled();
    }
    CTLV& AppendSpilled();  // AppendSlot once the elements do not fit in place
    // Unpack, with `share` (the data of a longer element) giving the block and offset
    // that hold it.
    template <class ShareLongData>
    bool UnpackWith(std::span<const BYTE> bytes, ShareLongData& share);
    // Fills the empty `slot` with `element`, as UnpackWith.
    template <class ShareLongData>
    static void Fill(CTLV& slot, const Element& element, ShareLongData& share);

    std::array<CTLV, kInPlaceCount> inPlace_;  // the elements while they fit; unused ones empty
    std::vector<CTLV> spilled_;                // all elements once they do not fit in place
    std::size_t size_ = 0;
};
