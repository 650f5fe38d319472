/*
 * Converts message text between UTF-16 and the byte forms used on the wire, and turns HTML-wrapped
 * text into plain text. Encoding picks ASCII or UCS-2. Decoding follows the declared character
 * set, and bytes declared ASCII are tried as strict UTF-8, then read as ISO-8859-1 if that fails.
 * PlainTextOfHtml strips markup only from text that starts with one of a few tags, and SplitText
 * cuts long text into pieces for sending.
 */
#include "oscar/message_text.h"

#include <algorithm>
#include <optional>

namespace protocol::oscar {

namespace {

bool IsAscii(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

std::u16string Latin1(Bytes bytes) {
    // Each byte becomes the UTF-16 unit of the same value, so any input decodes.
    return std::u16string(bytes.begin(), bytes.end());
}

// Strict UTF-8 (no overlong forms, no surrogates); nullopt when the bytes are not.
std::optional<std::u16string> StrictUtf8(Bytes bytes) {
    std::u16string text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        std::uint32_t code = 0;
        std::size_t extra = 0;
        // The lead byte fixes how many continuation bytes follow. Lead bytes 0x80 to 0xC1 and 0xF5
        // upward are rejected, which rules out two-byte overlong forms.
        if (lead < 0x80) {
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            code = lead & 0x1F;
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            code = lead & 0x0F;
            extra = 2;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            code = lead & 0x07;
            extra = 3;
        } else {
            return std::nullopt;
        }
        // The last continuation byte sits at i + extra and must lie inside the input.
        if (i + extra >= bytes.size() && extra > 0) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const std::uint8_t next = bytes[i + k];
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            code = (code << 6) | (next & 0x3F);
        }
        const bool overlong = (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return std::nullopt;
        }
        // Code points above 0xFFFF become a surrogate pair: U+1F600 gives 0xD83D 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            text += static_cast<char16_t>(0xD800 + (code >> 10));
            text += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            text += static_cast<char16_t>(code);
        }
        i += extra + 1;
    }
    return text;
}

char16_t Lower(char16_t c) {
    // Only ASCII letters are changed; every other character compares as it is.
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char16_t a, char16_t b) { return Lower(a) == Lower(b); });
}

bool LooksLikeHtml(std::u16string_view text) {
    // Leading white space is skipped and the tag test ignores case, so "  <HTML>" counts as HTML.
    const auto start = text.find_first_not_of(u" \t\r\n");
    if (start == std::u16string_view::npos) {
        return false;
    }
    const std::u16string_view rest = text.substr(start);
    for (const std::u16string_view tag : {u"<html", u"<body", u"<font", u"<p>", u"<div"}) {
        if (StartsWithNoCase(rest, tag)) {
            return true;
        }
    }
    return false;
}

// "&name;" or "&#123;" / "&#x1F;" at the start of `text`; the character and the length read.
std::optional<std::pair<char16_t, std::size_t>> CharacterReference(std::u16string_view text) {
    const auto end = text.find(u';');
    // The ';' must come within the first ten characters, which limits both the scan and the name
    // length. text[0] is the '&' and is skipped.
    if (end == std::u16string_view::npos || end > 10) {
        return std::nullopt;
    }
    const std::u16string_view name = text.substr(1, end - 1);
    static constexpr std::pair<std::u16string_view, char16_t> kNamed[] = {
        {u"lt", u'<'},   {u"gt", u'>'},    {u"amp", u'&'},
        {u"quot", u'"'}, {u"apos", u'\''}, {u"nbsp", u' '}};
    for (const auto& [entity, character] : kNamed) {
        if (name == entity) {
            return std::pair{character, end + 1};
        }
    }
    if (name.size() < 2 || name[0] != u'#') {
        return std::nullopt;
    }
    const bool hex = name[1] == u'x' || name[1] == u'X';
    std::uint32_t value = 0;
    const std::u16string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) {
        return std::nullopt;
    }
    for (const char16_t c : digits) {
        std::uint32_t digit = 0;
        if (c >= u'0' && c <= u'9') {
            digit = static_cast<std::uint32_t>(c - u'0');
        } else if (hex && Lower(c) >= u'a' && Lower(c) <= u'f') {
            digit = static_cast<std::uint32_t>(Lower(c) - u'a' + 10);
        } else {
            return std::nullopt;
        }
        value = value * (hex ? 16 : 10) + digit;
        // Values over 0xFFFF are refused, so the result always fits in one UTF-16 unit. "&#x41;"
        // gives 'A' with 6 characters read.
        if (value > 0xFFFF) {
            return std::nullopt;
        }
    }
    return std::pair{static_cast<char16_t>(value), end + 1};
}

bool IsLineBreakTag(std::u16string_view tag) {
    for (const std::u16string_view name : {u"<br", u"</p", u"</div"}) {
        if (StartsWithNoCase(tag, name)) {
            return true;
        }
    }
    return false;
}

}  // namespace

EncodedText EncodeMessageText(std::u16string_view text) {
    EncodedText encoded;
    if (IsAscii(text)) {
        encoded.charset = charset::kAscii;
        // Every character here is below 0x80, so each fits in one byte unchanged.
        encoded.bytes.assign(text.begin(), text.end());
        return encoded;
    }
    encoded.charset = charset::kUcs2;
    for (const char16_t c : text) {
        // Two bytes per UTF-16 unit, high byte first.
        encoded.bytes.push_back(static_cast<std::uint8_t>(c >> 8));
        encoded.bytes.push_back(static_cast<std::uint8_t>(c));
    }
    return encoded;
}

std::u16string DecodeMessageText(std::uint16_t charsetId, Bytes bytes) {
    switch (charsetId) {
        case charset::kUcs2: {
            std::u16string text;
            // A trailing odd byte is dropped.
            for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
                text += static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1]);
            }
            return text;
        }
        case charset::kAscii:
            // Declared ASCII, but clients put their own 8-bit text here.
            return DecodeEightBitText(bytes);
        default:
            return Latin1(bytes);
    }
}

std::u16string DecodeEightBitText(Bytes bytes) {
    if (auto utf8 = StrictUtf8(bytes)) {
        return std::move(*utf8);
    }
    return Latin1(bytes);
}

std::u16string PlainTextOfHtml(std::u16string_view text) {
    if (!LooksLikeHtml(text)) {
        return std::u16string(text);
    }
    std::u16string plain;
    std::size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (c == u'<') {
            const auto close = text.find(u'>', i);
            if (close == std::u16string_view::npos) {
                break;  // a tag cut off at the end
            }
            // Every tag is dropped; only <br, </p and </div (in any case) leave a line break
            // behind.
            if (IsLineBreakTag(text.substr(i, close - i))) {
                plain += u'\n';
            }
            i = close + 1;
        } else if (c == u'&') {
            if (const auto reference = CharacterReference(text.substr(i))) {
                plain += reference->first;
                i += reference->second;
            } else {
                // An '&' that does not start a known reference is kept as it is.
                plain += c;
                ++i;
            }
        } else {
            plain += c;
            ++i;
        }
    }
    // A closing paragraph at the very end leaves no empty line behind.
    while (!plain.empty() && (plain.back() == u'\n' || plain.back() == u' ')) {
        plain.pop_back();
    }
    return plain;
}

std::vector<std::u16string> SplitText(std::u16string_view text, std::size_t maxUnits) {
    std::vector<std::u16string> pieces;
    while (text.size() > maxUnits) {
        std::size_t cut = maxUnits;
        // After the last white space near the end, so that each piece reads whole words.
        const auto space = text.substr(0, maxUnits).find_last_of(u" \n");
        // With maxUnits 100, a space at index 87 to 99 makes the cut right after it. An earlier
        // space is ignored and the cut falls at 100, or at 99 when unit 100 is a low surrogate,
        // which moves the whole pair to the next piece.
        if (space != std::u16string_view::npos && space + 1 >= maxUnits - maxUnits / 8) {
            cut = space + 1;
        } else if (text[cut] >= 0xDC00 && text[cut] <= 0xDFFF) {
            // Never between the two halves of a surrogate pair.
            --cut;
        }
        pieces.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut);
    }
    pieces.emplace_back(text);
    return pieces;
}

}  // namespace protocol::oscar
