/*
 * Reads and writes little-endian 16- and 32-bit values and zero-terminated UTF-16 strings over a
 * byte buffer. The reader checks the remaining length before every read and returns false in place
 * of reading past the end. The writer pads to four-byte boundaries with zero bytes.
 */
#include "resource_forms/word_stream.h"

#include <algorithm>

namespace platform::menu {

void WordWriter::Word(WORD value) {
    bytes_.push_back(static_cast<BYTE>(value & 0xFF));
    bytes_.push_back(static_cast<BYTE>(value >> 8));
}

void WordWriter::DoubleWord(DWORD value) {
    Word(static_cast<WORD>(value & 0xFFFF));
    Word(static_cast<WORD>(value >> 16));
}

void WordWriter::String(std::u16string_view text) {
    for (char16_t ch : text) {
        Word(static_cast<WORD>(ch));
    }
    Word(0);
}

void WordWriter::AlignToDoubleWord() {
    while (bytes_.size() % 4 != 0) {
        bytes_.push_back(0);
    }
}

bool WordReader::Word(WORD& value) {
    // Comparing the remaining length, rather than offset plus 2, cannot overflow as long as the
    // offset never passes the size.
    if (size_ - offset_ < 2) {
        return false;
    }
    // The low byte comes first.
    value = static_cast<WORD>(data_[offset_] | (data_[offset_ + 1] << 8));
    offset_ += 2;
    return true;
}

bool WordReader::DoubleWord(DWORD& value) {
    WORD low = 0;
    WORD high = 0;
    if (!Word(low) || !Word(high)) {
        return false;
    }
    value = static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16);
    return true;
}

bool WordReader::String(std::u16string& text) {
    text.clear();
    for (;;) {
        WORD ch = 0;
        if (!Word(ch)) {
            return false;
        }
        if (ch == 0) {
            return true;
        }
        text.push_back(static_cast<char16_t>(ch));
    }
}

// Fails and leaves the position unchanged when fewer bytes remain.
bool WordReader::Skip(std::size_t bytes) {
    if (bytes > size_ - offset_) {
        return false;
    }
    offset_ += bytes;
    return true;
}

// Rounds the offset up to a multiple of four but not past the end; for example 6 becomes 8, or 7
// when the data is 7 bytes long.
void WordReader::AlignToDoubleWord() {
    // Padding after the last item may be left out.
    offset_ = std::min(size_, offset_ + (4 - offset_ % 4) % 4);
}

}  // namespace platform::menu
