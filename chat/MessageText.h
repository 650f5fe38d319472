// A message's text as its conversation keeps it: the same UTF-16 units, one byte each while
// every unit fits in a byte (so most messages take half the room), two bytes otherwise. Any
// units come back as they went in, unpaired surrogates too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "CString.h"
#include "win32/types.h"

namespace nuv {

class MessageText {
  public:
    MessageText() = default;
    // Not explicit: a message's text is set from a CString or a literal.
    MessageText(const CString& text);
    MessageText(const WCHAR* text) : MessageText(CString(text)) {}
    MessageText(const MessageText& other);
    MessageText& operator=(const MessageText& other);
    MessageText(MessageText&&) noexcept = default;
    MessageText& operator=(MessageText&&) noexcept = default;

    CString ToCString() const;

    friend bool operator==(const MessageText& text, const WCHAR* other) {
        return text.ToCString() == CString(other);
    }

  private:
    std::size_t Bytes() const { return wide_ ? length_ * sizeof(WCHAR) : length_; }

    std::unique_ptr<std::uint8_t[]> bytes_;
    std::uint32_t length_ = 0;  // in units
    bool wide_ = false;         // two bytes a unit
};

}  // namespace nuv
