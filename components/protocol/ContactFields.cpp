/*
 * Checks and cleans text coming from outside. UINs and screen names become contact keys, names are
 * trimmed and bounded, and messages lose control characters and are cut or split at 4000. All
 * lengths and limits count UTF-16 code units, not characters.
 */
#include "ContactFields.h"

#include <algorithm>

namespace protocol {

namespace {

constexpr std::size_t kMaxNameLength = 64;
constexpr std::size_t kMaxMessageLength = 4000;

constexpr std::size_t kShortestScreenName = 3;
constexpr std::size_t kLongestScreenName = 16;

bool IsControl(char16_t c) {
    // Covers C0 controls below 0x20 and the range 0x7F to 0x9F (DEL and C1).
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

bool IsHighSurrogate(char16_t c) {
    // Units 0xD800 to 0xDBFF begin a surrogate pair.
    return c >= 0xD800 && c < 0xDC00;
}

// Control characters other than line breaks and tabs are dropped.
std::u16string WithoutControls(std::u16string_view text) {
    std::u16string clean(text);
    clean.erase(std::remove_if(clean.begin(), clean.end(),
                               [](char16_t c) {
                                   return IsControl(c) && c != u'\n' && c != u'\r' && c != u'\t';
                               }),
                clean.end());
    return clean;
}

bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

bool IsValidUin(std::u16string_view uin) {
    return uin.size() >= 5 && uin.size() <= 10 &&
           std::all_of(uin.begin(), uin.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

std::optional<std::u16string> ContactKeyOf(std::u16string_view name) {
    // A valid UIN is returned unchanged. Anything else must pass as a screen name.
    if (IsValidUin(name)) {
        return std::u16string(name);
    }
    if (name.size() < kShortestScreenName || name.size() > kLongestScreenName ||
        !IsAsciiLetter(name.front())) {
        return std::nullopt;
    }
    std::u16string key;
    for (const char16_t c : name) {
        if (IsAsciiLetter(c) || IsAsciiDigit(c)) {
            // Letters are lower-cased, digits kept and blanks dropped, while any other character
            // rejects the name. For example, "Foo Bar 9" gives "foobar9". The length limits apply
            // to the name with its blanks.
            key += c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
        } else if (c != u' ') {
            return std::nullopt;
        }
    }
    return key;
}

bool IsContactKey(std::u16string_view key) {
    const auto normal = ContactKeyOf(key);
    // For example, "foobar9" is a key, but "Foo Bar 9" is not, because normalising changes it.
    return normal && *normal == key;
}

std::optional<std::u16string> CleanName(std::u16string_view name) {
    std::u16string clean(name);
    // Controls become blanks before trimming, so a name made only of controls and blanks gives
    // nullopt.
    std::replace_if(clean.begin(), clean.end(), IsControl, u' ');
    const auto first = clean.find_first_not_of(u' ');
    if (first == std::u16string::npos) {
        return std::nullopt;
    }
    // The name is cut to 64 after trimming, so the cut can leave a blank at the end.
    clean = clean.substr(first, clean.find_last_not_of(u' ') - first + 1);
    if (clean.size() > kMaxNameLength) {
        clean.resize(kMaxNameLength);
    }
    return clean;
}

bool IsPlausibleEmail(std::u16string_view text) {
    const auto at = text.find(u'@');
    // A position of 0 rejects an address with nothing before the "@". A second "@" or any blank
    // also rejects it.
    if (at == 0 || at == std::u16string_view::npos || text.find(u'@', at + 1) != text.npos ||
        text.find(u' ') != text.npos) {
        return false;
    }
    const std::u16string_view host = text.substr(at + 1);
    const auto dot = host.find(u'.');
    return dot != host.npos && dot > 0 && dot + 1 < host.size();
}

std::u16string CleanMessage(std::u16string_view text) {
    // The text is cut to 4000 before controls are dropped, so the result can be shorter than 4000.
    return WithoutControls(text.substr(0, kMaxMessageLength));
}

std::vector<std::u16string> CleanMessageParts(std::u16string_view text) {
    const std::u16string clean = WithoutControls(text);
    std::vector<std::u16string> parts;
    // The `parts.empty()` condition makes an empty or all-control message give one empty part.
    for (std::size_t at = 0; at < clean.size() || parts.empty();) {
        std::size_t length = std::min(kMaxMessageLength, clean.size() - at);
        // A character of two UTF-16 units stays whole.
        if (at + length < clean.size() && IsHighSurrogate(clean[at + length - 1])) {
            --length;
        }
        parts.push_back(clean.substr(at, length));
        at += length;
    }
    return parts;
}

}  // namespace protocol
