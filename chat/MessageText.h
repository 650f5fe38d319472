// A message's text as its conversation keeps it: the same UTF-16 units, one byte each while
// every unit fits in a byte (so most messages take half the room), two bytes otherwise. Any
// units come back as they went in, unpaired surrogates too. The count of units and their
// width are kept at the start of the same block, so the text itself takes one pointer.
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
    // Twice the count of units, plus one when each unit takes two bytes.
    using Header = std::uint32_t;

    Header ReadHeader() const;
    std::size_t BlockSize() const;

    std::unique_ptr<std::uint8_t[]> block_;  // null for an empty text
};

}  // namespace nuv
