/*
 * Packs a UTF-16 text into one heap block: a header holding twice the unit count plus a width bit,
 * then the units at one byte each when all fit, else at two. The constructor picks the width,
 * BlockSize recomputes the block's length from the header for copying, and ToCString widens the
 * body back into a string.
 */
#include "MessageText.h"

#include <algorithm>
#include <cstring>

namespace nuv {

namespace {

constexpr WCHAR kLargestNarrowUnit = 0xFF;

}  // namespace

MessageText::MessageText(const CString& text) {
    const std::u16string& units = text.Str();
    if (units.empty()) {
        return;
    }
    const bool wide = std::any_of(units.begin(), units.end(),
                                  [](WCHAR unit) { return unit > kLargestNarrowUnit; });
    // Example: three units with one above kLargestNarrowUnit give header 7 and six body bytes; two
    // narrow units give header 4 and two bytes.
    const Header header = static_cast<Header>(units.size() * 2 + (wide ? 1 : 0));
    const std::size_t bytes = units.size() * (wide ? sizeof(WCHAR) : 1);
    block_ = std::make_unique_for_overwrite<std::uint8_t[]>(sizeof header + bytes);
    std::memcpy(block_.get(), &header, sizeof header);
    std::uint8_t* const body = block_.get() + sizeof header;
    if (wide) {
        std::memcpy(body, units.data(), bytes);
    } else {
        // Every unit here is at most kLargestNarrowUnit, so narrowing it to a byte loses nothing.
        std::copy(units.begin(), units.end(), body);
    }
}

MessageText::MessageText(const MessageText& other) {
    if (other.block_) {
        const std::size_t size = other.BlockSize();
        block_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
        std::memcpy(block_.get(), other.block_.get(), size);
    }
}

MessageText& MessageText::operator=(const MessageText& other) {
    if (this != &other) {
        *this = MessageText(other);
    }
    return *this;
}

MessageText::Header MessageText::ReadHeader() const {
    Header header = 0;
    if (block_) {
        std::memcpy(&header, block_.get(), sizeof header);
    }
    return header;
}

std::size_t MessageText::BlockSize() const {
    const Header header = ReadHeader();
    return sizeof header + (header / 2) * ((header & 1) != 0 ? sizeof(WCHAR) : 1);
}

CString MessageText::ToCString() const {
    const Header header = ReadHeader();
    // A null block reads as header 0, so an empty text yields an empty string without touching the
    // body.
    std::u16string units(header / 2, u'\0');
    if (units.empty()) {
        return CString(std::move(units));
    }
    const std::uint8_t* const body = block_.get() + sizeof header;
    if ((header & 1) != 0) {
        std::memcpy(units.data(), body, units.size() * sizeof(WCHAR));
    } else {
        std::copy(body, body + units.size(), units.begin());
    }
    return CString(std::move(units));
}

}  // namespace nuv
