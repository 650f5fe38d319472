#include "MessageText.h"

#include <algorithm>
#include <cstring>

namespace nuv {

namespace {

constexpr WCHAR kLargestNarrowUnit = 0xFF;

}  // namespace

MessageText::MessageText(const CString& text)
    : length_(static_cast<std::uint32_t>(text.Str().size())) {
    const std::u16string& units = text.Str();
    wide_ = std::any_of(units.begin(), units.end(),
                        [](WCHAR unit) { return unit > kLargestNarrowUnit; });
    if (units.empty()) {
        return;
    }
    bytes_ = std::make_unique_for_overwrite<std::uint8_t[]>(Bytes());
    if (wide_) {
        std::memcpy(bytes_.get(), units.data(), Bytes());
    } else {
        std::copy(units.begin(), units.end(), bytes_.get());
    }
}

MessageText::MessageText(const MessageText& other) : length_(other.length_), wide_(other.wide_) {
    if (length_ > 0) {
        bytes_ = std::make_unique_for_overwrite<std::uint8_t[]>(Bytes());
        std::memcpy(bytes_.get(), other.bytes_.get(), Bytes());
    }
}

MessageText& MessageText::operator=(const MessageText& other) {
    if (this != &other) {
        *this = MessageText(other);
    }
    return *this;
}

CString MessageText::ToCString() const {
    std::u16string units(length_, u'\0');
    if (wide_) {
        std::memcpy(units.data(), bytes_.get(), Bytes());
    } else {
        std::copy(bytes_.get(), bytes_.get() + length_, units.begin());
    }
    return CString(std::move(units));
}

}  // namespace nuv
