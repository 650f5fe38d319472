// The common library's wide string: 16-bit characters, as the device's Win32 calls use
// them, with the UTF-8 conversions the settings and history files are written with.
#pragma once

#include <string>
#include <string_view>

#include "win32/types.h"

class CString {
  public:
    CString() = default;
    CString(const WCHAR* text);  // null gives the empty string
    CString(const WCHAR* text, int length);
    CString(std::u16string text);
    CString(std::u16string_view text);

    CString& operator=(const WCHAR* text);
    CString& operator+=(const CString& other);
    CString& operator+=(const WCHAR* other);
    CString& operator+=(WCHAR ch);

    friend CString operator+(CString left, const CString& right) { return left += right; }
    friend CString operator+(CString left, const WCHAR* right) { return left += right; }
    friend CString operator+(const WCHAR* left, const CString& right) {
        return CString(left) += right;
    }
    friend bool operator==(const CString& left, const CString& right) {
        return left.text_ == right.text_;
    }
    friend bool operator==(const CString& left, const WCHAR* right);

    // Always null-terminated; valid until the string is next changed.
    operator const WCHAR*() const { return text_.c_str(); }
    const std::u16string& Str() const { return text_; }

    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    // Up to `count` characters from `start`; both are clipped to the string.
    CString SubString(int start, int count) const;
    // Index of the first `text` at or after `start`, or -1.
    int Find(const CString& text, int start = 0) const;

    // Encodes `text` as UTF-8 without a terminator. With a null buffer returns the number
    // of bytes the whole text needs; otherwise writes whole characters only, as many as
    // fit in `limit` bytes, and returns the bytes written. Unpaired surrogates are
    // written as U+FFFD.
    static int EncodeUTF8(const CString& text, char* buffer, int limit);
    // Replaces the text with `length` bytes of UTF-8; a zero byte ends the text early.
    // Malformed sequences become U+FFFD.
    void ImportUTF8(const char* bytes, int length);

    static CString FromUTF8(std::string_view bytes);
    std::string ToUTF8() const;

  private:
    std::u16string text_;
};
