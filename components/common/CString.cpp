/*
 * Keeps text as UTF-16 and converts to and from UTF-8. Encoding walks code points, joining
 * surrogate pairs and turning lone surrogates into U+FFFD. Decoding checks each sequence against
 * byte ranges that leave out overlong forms, encoded surrogates and values above U+10FFFF. Both
 * directions copy runs of ASCII straight across. ToUTF8 calls EncodeUTF8 twice: once with a null
 * buffer to size the result, then again to fill it.
 */
#include "CString.h"

#include <algorithm>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t ch) {
    return ch >= 0xD800 && ch <= 0xDBFF;
}
bool IsLowSurrogate(char16_t ch) {
    return ch >= 0xDC00 && ch <= 0xDFFF;
}

// Reads one code point at `pos` and moves past it.
char32_t NextCodePoint(const std::u16string& text, std::size_t& pos) {
    const char16_t first = text[pos++];
    if (IsHighSurrogate(first) && pos < text.size() && IsLowSurrogate(text[pos])) {
        const char16_t second = text[pos++];
        // For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        return 0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) + (second - 0xDC00);
    }
    // A high surrogate without a following low one, or a stray low one, takes up only its own
    // unit.
    if (IsHighSurrogate(first) || IsLowSurrogate(first)) {
        return kReplacement;
    }
    return first;
}

int EncodedSize(char32_t cp) {
    if (cp < 0x80) {
        return 1;
    }
    if (cp < 0x800) {
        return 2;
    }
    // For example 0x41 needs 1 byte, 0xE9 needs 2, 0x20AC needs 3 and 0x1F600 needs 4.
    return cp < 0x10000 ? 3 : 4;
}

void EncodeCodePoint(char32_t cp, char* out) {
    const int size = EncodedSize(cp);
    if (size == 1) {
        out[0] = static_cast<char>(cp);
        return;
    }
    // The lead byte is looked up by size. Trailing bytes are filled from the end with 6 bits each,
    // so 0x20AC gives AC, then 82, then E2 | 0x2 for E2 82 AC.
    static constexpr unsigned char kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    for (int i = size - 1; i > 0; --i) {
        out[i] = static_cast<char>(0x80 | (cp & 0x3F));
        cp >>= 6;
    }
    out[0] = static_cast<char>(kLead[size] | cp);
}

void AppendCodePoint(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    // This reverses the pairing in NextCodePoint: 0x1F600 becomes D83D DE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

// Decodes one UTF-8 sequence at `pos` of `bytes` (which holds no zero byte) and moves
// past it. A malformed sequence yields U+FFFD and consumes its longest valid prefix (at
// least one byte), so the next character starts where a decoder would resynchronise.
char32_t NextUtf8(std::string_view bytes, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(bytes[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // Lead bytes C0, C1, F5 to FF and stray continuation bytes (80 to BF) fall through to the
    // replacement after using up one byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no encoded surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
        // After F0 the second byte must be at least 0x90, since lower values would be overlong;
        // after F4 it may be at most 0x8F, since higher values would exceed U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i) {
        if (pos >= bytes.size()) {
            return kReplacement;
        }
        const auto next = static_cast<unsigned char>(bytes[pos]);
        // A byte that does not fit is not consumed, so it starts the next character.
        if (next < low || next > high) {
            return kReplacement;
        }
        // Only the second byte has a narrower range; later bytes may be any continuation byte.
        low = 0x80;
        high = 0xBF;
        cp = (cp << 6) | (next & 0x3F);
        ++pos;
    }
    return cp;
}

}  // namespace

CString::CString(const WCHAR* text) {
    if (text != nullptr) {
        text_ = text;
    }
}

CString::CString(const WCHAR* text, int length) {
    if (text != nullptr && length > 0) {
        text_.assign(text, static_cast<std::size_t>(length));
    }
}

CString::CString(std::u16string text) : text_(std::move(text)) {}

CString::CString(std::u16string_view text) : text_(text) {}

CString& CString::operator=(const WCHAR* text) {
    *this = CString(text);
    return *this;
}

CString& CString::operator+=(const CString& other) {
    text_ += other.text_;
    return *this;
}

CString& CString::operator+=(const WCHAR* other) {
    if (other != nullptr) {
        text_ += other;
    }
    return *this;
}

CString& CString::operator+=(WCHAR ch) {
    text_.push_back(ch);
    return *this;
}

bool operator==(const CString& left, const WCHAR* right) {
    // A null right side compares equal to the empty string.
    return left.text_ == (right != nullptr ? std::u16string_view(right) : std::u16string_view());
}

CString CString::SubString(int start, int count) const {
    const int length = GetLength();
    start = std::clamp(start, 0, length);
    // The count is clipped after the start: with length 5, start 3 and count 10 give 2 characters,
    // and start -2 becomes 0.
    count = std::clamp(count, 0, length - start);
    return CString(text_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count)));
}

int CString::Find(const CString& text, int start) const {
    if (start < 0) {
        start = 0;
    }
    // A start equal to the length still searches, so an empty `text` is found at the end.
    if (start > GetLength()) {
        return -1;
    }
    const std::size_t found = text_.find(text.text_, static_cast<std::size_t>(start));
    return found == std::u16string::npos ? -1 : static_cast<int>(found);
}

int CString::EncodeUTF8(const CString& text, char* buffer, int limit) {
    int written = 0;
    for (std::size_t pos = 0; pos < text.text_.size();) {
        // Most text is ASCII: a run of it goes byte for byte, nothing to decode.
        if (text.text_[pos] < 0x80) {
            std::size_t end = pos;
            while (end < text.text_.size() && text.text_[end] < 0x80) {
                ++end;
            }
            std::size_t take = end - pos;
            if (buffer != nullptr) {
                // Only the room left in the buffer is copied; a limit already passed counts as
                // zero room.
                take = std::min(take, static_cast<std::size_t>(std::max(limit - written, 0)));
                std::transform(text.text_.begin() + static_cast<std::ptrdiff_t>(pos),
                               text.text_.begin() + static_cast<std::ptrdiff_t>(pos + take),
                               buffer + written,
                               [](char16_t unit) { return static_cast<char>(unit); });
            }
            written += static_cast<int>(take);
            pos += take;
            if (pos < end) {
                // This can only happen with a buffer, so the output stops on a character boundary.
                break;  // the limit came first
            }
            continue;
        }
        const char32_t cp = NextCodePoint(text.text_, pos);
        const int size = EncodedSize(cp);
        if (buffer != nullptr) {
            // A character that does not fit whole ends the encoding, rather than writing part of
            // it.
            if (written + size > limit) {
                break;
            }
            EncodeCodePoint(cp, buffer + written);
        }
        // Without a buffer every character is counted, which gives the size of the whole text.
        written += size;
    }
    return written;
}

void CString::ImportUTF8(const char* bytes, int length) {
    text_.clear();
    if (bytes == nullptr || length <= 0) {
        return;
    }
    std::string_view view(bytes, static_cast<std::size_t>(length));
    // Without a zero byte, find returns npos and the whole view is kept.
    view = view.substr(0, view.find('\0'));
    // Most text is ASCII throughout, or up to its first accent: that part is widened in one
    // copy, with nothing to decode.
    const auto asciiEnd = std::find_if(view.begin(), view.end(), [](char byte) {
        return static_cast<unsigned char>(byte) >= 0x80;
    });
    text_.reserve(view.size());
    // The ASCII prefix is widened byte for byte; the decoding below starts where it ends.
    text_.resize(static_cast<std::size_t>(asciiEnd - view.begin()));
    std::copy(view.begin(), asciiEnd, text_.begin());
    for (std::size_t pos = text_.size(); pos < view.size();) {
        AppendCodePoint(text_, NextUtf8(view, pos));
    }
}

CString CString::FromUTF8(std::string_view bytes) {
    CString result;
    result.ImportUTF8(bytes.data(),
                      static_cast<int>(std::min<std::size_t>(bytes.size(), 0x7FFFFFFF)));
    return result;
}

std::string CString::ToUTF8() const {
    // Both passes see the same text, so the buffer fits every character and nothing is cut.
    std::string bytes(static_cast<std::size_t>(EncodeUTF8(*this, nullptr, 0)), '\0');
    EncodeUTF8(*this, bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}
