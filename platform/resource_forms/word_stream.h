// Little-endian 16- and 32-bit words and zero-terminated UTF-16 strings, the building blocks
// of the binary resource forms (menu and dialog templates, menu-bar records).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "win32/types.h"

namespace platform::menu {

class WordWriter {
  public:
    void Word(WORD value);
    void DoubleWord(DWORD value);
    void String(std::u16string_view text);  // with the terminating zero
    void AlignToDoubleWord();
    std::size_t Size() const { return bytes_.size(); }
    std::vector<BYTE> Take() { return std::move(bytes_); }

  private:
    std::vector<BYTE> bytes_;
};

// Every read fails (returns false) instead of reading past the end.
class WordReader {
  public:
    WordReader(const BYTE* data, std::size_t size) : data_(data), size_(size) {}
    bool Word(WORD& value);
    bool DoubleWord(DWORD& value);
    bool String(std::u16string& text);
    bool Skip(std::size_t bytes);
    void AlignToDoubleWord();
    bool AtEnd() const { return offset_ >= size_; }

  private:
    const BYTE* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

}  // namespace platform::menu
