/*
 * Turns the body of an ICQ message into text to show. ReadIcqMessageBody reads the type, the flags
 * and the text, strips one trailing NUL, then chooses by type. Plain text is decoded whole. Link,
 * web-page and e-mail types are first split into fields by Fields at the 0xFE separator, then put
 * back together by Lines, which drops the empty parts.
 */
#include "oscar/icq_message_body.h"

#include <vector>

#include "oscar/message_text.h"

namespace protocol::oscar {

namespace {

constexpr std::uint8_t kPlainType = 0x01;
constexpr std::uint8_t kUrlType = 0x04;
constexpr std::uint8_t kWebPagerType = 0x0D;
constexpr std::uint8_t kEmailExpressType = 0x0E;

constexpr std::uint8_t kFieldSeparator = 0xFE;

// Always yields at least one field, because the end of the text closes the last one. Empty text
// gives one empty field, and a text ending in a separator gets an empty last field.
std::vector<std::u16string> Fields(Bytes text) {
    std::vector<std::u16string> fields;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text[at] == kFieldSeparator) {
            fields.push_back(DecodeEightBitText(text.subspan(start, at - start)));
            start = at + 1;
        }
    }
    return fields;
}

// Lines that are not empty, one below the other.
std::u16string Lines(std::initializer_list<std::u16string_view> lines) {
    std::u16string joined;
    for (const std::u16string_view line : lines) {
        if (line.empty()) {
            continue;
        }
        if (!joined.empty()) {
            joined += u'\n';
        }
        joined += line;
    }
    return joined;
}

}  // namespace

std::optional<std::u16string> ReadIcqMessageBody(ByteReader& reader) {
    const std::uint8_t type = reader.U8();
    reader.U8();  // flags
    Bytes text = reader.Take(reader.U16Le());
    if (reader.Failed()) {
        return std::nullopt;
    }
    // Only one trailing NUL is removed, so it does not show up in the decoded text.
    if (!text.empty() && text.back() == 0) {
        text = text.first(text.size() - 1);
    }
    switch (type) {
        case kPlainType:
            return DecodeEightBitText(text);
        case kUrlType: {
            // Description, then the address.
            const auto fields = Fields(text);
            // fields[0] exists even without a separator, since Fields always returns at least one
            // field.
            return Lines({fields[0], fields.size() > 1 ? fields[1] : std::u16string()});
        }
        case kWebPagerType:
        case kEmailExpressType: {
            // Sender's name, two empty fields, e-mail address, a code, then the text.
            const auto fields = Fields(text);
            if (fields.size() < 6) {
                return std::nullopt;
            }
            // The text comes first, with the sender's name and address on the lines below. For
            // example, fields "Ann", "", "", "mail", "1", "hi" give "hi\nAnn\nmail".
            return Lines({fields[5], Lines({fields[0], fields[3]})});
        }
        default:
            return std::nullopt;
    }
}

}  // namespace protocol::oscar
