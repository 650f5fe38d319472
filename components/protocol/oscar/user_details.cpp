/*
 * Builds the ICQ meta requests that ask for or store details, and reads the parts the server sends
 * back. Each request is a little-endian meta subtype followed by record data, wrapped by
 * IcqRequest with kMetaRequestType. Answers reach ReadDetailsContent by subtype, which returns one
 * DetailsContent alternative, and EndsDetails marks the part that closes an answer. Record texts
 * are length-prefixed, zero-terminated bytes; DetailsText turns them into UTF-16 that can be
 * shown. WithEdits and ShowBasic move the shown fields between a kept BasicDetails and
 * UserDetails, so fields the user cannot edit are written back as the server sent them.
 */
#include "oscar/user_details.h"

#include <algorithm>

#include "oscar/byte_writer.h"
#include "oscar/message_text.h"
#include "oscar/offline_messages.h"
#include "platform/utf.h"

namespace protocol::oscar {

namespace {

constexpr std::uint16_t kFullDetailsRequest = 0x04B2;
constexpr std::uint16_t kStoreBasicRequest = 0x03EA;
constexpr std::uint16_t kStoreAboutRequest = 0x0406;

constexpr std::uint16_t kBasicStored = 0x0064;
constexpr std::uint16_t kAboutStored = 0x0082;
constexpr std::uint16_t kBasicPart = 0x00C8;
constexpr std::uint16_t kMorePart = 0x00DC;
constexpr std::uint16_t kAboutPart = 0x00E6;
// The server sends the parts of an answer in this order, the past and affiliations last.
constexpr std::uint16_t kFirstPart = kBasicPart;
constexpr std::uint16_t kLastPart = 0x00FA;
constexpr std::uint16_t kLastKnownPart = 0x010E;

constexpr std::uint8_t kSuccess = 0x0A;

// A text as the ICQ records carry it: a little-endian length counting a closing zero byte.
Bytes ReadRecordText(ByteReader& reader) {
    // The length counts the zero byte, but the text is also cut at the first zero anywhere inside
    // it: a length of 6 over "ab\0cd\0" gives "ab".
    Bytes text = reader.Take(reader.U16Le());
    const auto end = std::find(text.begin(), text.end(), std::uint8_t{0});
    return text.first(static_cast<std::size_t>(end - text.begin()));
}

void WriteRecordText(ByteWriter& writer, std::string_view text) {
    // A record's length field holds the text and its zero byte.
    const std::string_view fitting = text.substr(0, 0xFFFE);
    writer.U16Le(static_cast<std::uint16_t>(fitting.size() + 1)).Append(fitting).U8(0);
}

// At most `maxUnits` UTF-16 units, never half a surrogate pair.
std::u16string_view Cut(std::u16string_view text, std::size_t maxUnits) {
    if (text.size() <= maxUnits) {
        return text;
    }
    std::size_t size = maxUnits;
    // If the last unit kept is a high surrogate, its low half would be lost, so that unit goes
    // too. Cutting "a" followed by one emoji (units a, D83D, DE00) to 2 units gives "a".
    if (size > 0 && text[size - 1] >= 0xD800 && text[size - 1] <= 0xDBFF) {
        --size;
    }
    return text.substr(0, size);
}

std::string StoredText(std::u16string_view text, std::size_t maxUnits) {
    return platform::ToUtf8(Cut(text, maxUnits));
}

bool IsControl(char16_t c) {
    // Covers the C0 controls and DEL through the C1 range.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

BasicDetails ReadBasic(ByteReader& reader) {
    BasicDetails basic;
    for (std::string* text :
         {&basic.nickname, &basic.firstName, &basic.lastName, &basic.email, &basic.city,
          &basic.state, &basic.phone, &basic.fax, &basic.address, &basic.cellPhone, &basic.zip}) {
        *text = AsString(ReadRecordText(reader));
    }
    // Older servers end the record before its numbers.
    if (reader.Remaining() >= 3) {
        basic.country = reader.U16Le();
        basic.gmtOffset = reader.U8();
    }
    // publishEmail is the fourth byte after the three that are skipped, so it is read only when
    // all four are there.
    if (reader.Remaining() >= 4) {
        reader.Skip(3);  // authorisation, web presence, direct connections: not shown
        basic.publishEmail = reader.U8();
    }
    return basic;
}

MoreDetails ReadMore(ByteReader& reader) {
    MoreDetails more;
    reader.U16Le();  // age: the birthday tells it
    // Any value other than 1 or 2 leaves gender Unknown.
    switch (reader.U8()) {
        case 1:
            more.gender = Gender::Female;
            break;
        case 2:
            more.gender = Gender::Male;
            break;
        default:
            break;
    }
    // The home page is cleaned for display here, while the basic texts stay as bytes so they can
    // be stored back unchanged.
    more.homepage = DetailsText(ReadRecordText(reader), kMaxDetailsFieldUnits);
    more.birthYear = reader.U16Le();
    more.birthMonth = reader.U8();
    more.birthDay = reader.U8();
    return more;
}

}  // namespace

Command DetailsRequest(std::uint32_t ownUin, std::uint16_t sequence, std::uint32_t uin) {
    ByteWriter rest;
    rest.U16Le(kFullDetailsRequest).U32Le(uin);
    return IcqRequest(ownUin, kMetaRequestType, sequence, rest.Data());
}

Command StoreBasicDetails(std::uint32_t ownUin, std::uint16_t sequence,
                          const BasicDetails& details) {
    ByteWriter rest;
    rest.U16Le(kStoreBasicRequest);
    for (const std::string* text :
         {&details.nickname, &details.firstName, &details.lastName, &details.email, &details.city,
          &details.state, &details.phone, &details.fax, &details.address, &details.cellPhone,
          &details.zip}) {
        WriteRecordText(rest, *text);
    }
    rest.U16Le(details.country).U8(details.gmtOffset).U8(details.publishEmail);
    return IcqRequest(ownUin, kMetaRequestType, sequence, rest.Data());
}

Command StoreAboutDetails(std::uint32_t ownUin, std::uint16_t sequence, std::u16string_view about) {
    ByteWriter rest;
    rest.U16Le(kStoreAboutRequest);
    WriteRecordText(rest, StoredText(about, kMaxAboutUnits));
    return IcqRequest(ownUin, kMetaRequestType, sequence, rest.Data());
}

std::optional<DetailsContent> ReadDetailsContent(std::uint16_t subtype, ByteReader& reader) {
    // Every answer begins with the status byte; without it the answer is malformed.
    const bool success = reader.U8() == kSuccess;
    if (reader.Failed()) {
        return std::nullopt;
    }
    // Store answers carry only the status, so they are returned before the range check.
    if (subtype == kBasicStored || subtype == kAboutStored) {
        return DetailsStoreAnswer{success};
    }
    // Subtypes outside 0x00C8 to 0x010E are passed over rather than rejected.
    if (subtype < kFirstPart || subtype > kLastKnownPart) {
        return UnshownDetails{};
    }
    // A failed status on a known part means the server has no details for the account.
    if (!success) {
        return NoDetails{};
    }
    // Subtypes in range that are not read here, such as 0x00FA, stay UnshownDetails and read
    // nothing past the status.
    DetailsContent content = UnshownDetails{};
    switch (subtype) {
        case kBasicPart:
            content = ReadBasic(reader);
            break;
        case kMorePart:
            content = ReadMore(reader);
            break;
        case kAboutPart:
            content = AboutDetails{DetailsText(ReadRecordText(reader), kMaxAboutUnits, true)};
            break;
        default:
            break;
    }
    // ReadBasic and ReadMore read without checking each field, so a record cut short shows up only
    // here, and the whole part is then malformed.
    if (reader.Failed()) {
        return std::nullopt;
    }
    return content;
}

bool EndsDetails(std::uint16_t subtype) {
    // Only subtype 0x00FA ends an answer, whatever its status or content.
    return subtype == kLastPart;
}

std::u16string DetailsText(Bytes bytes, std::size_t maxUnits, bool lines) {
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    const std::u16string decoded =
        DecodeEightBitText(bytes.first(static_cast<std::size_t>(end - bytes.begin())));
    std::u16string text;
    for (const char16_t c : decoded) {
        // With `lines`, CR is dropped, so CRLF becomes a single LF. Without it, CR becomes a blank
        // like any other control character.
        if (lines && c == u'\r') {
            continue;
        }
        text += !IsControl(c) || (lines && c == u'\n') ? c : u' ';
    }
    // Trimming comes before cutting, so the limit counts only the units that are shown. A text of
    // nothing but blanks and line breaks gives an empty result.
    const auto first = text.find_first_not_of(u" \n");
    if (first == std::u16string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(u" \n");
    return std::u16string(Cut(std::u16string_view(text).substr(first, last + 1 - first), maxUnits));
}

BasicDetails WithEdits(BasicDetails kept, const UserDetails& edited) {
    // Only these five fields are taken from the edit. state, phone, fax, address, cellPhone, zip
    // and the numbers keep the kept record's values. Each edited field is cut to
    // kMaxDetailsFieldUnits before it becomes UTF-8.
    kept.nickname = StoredText(edited.nickname, kMaxDetailsFieldUnits);
    kept.firstName = StoredText(edited.firstName, kMaxDetailsFieldUnits);
    kept.lastName = StoredText(edited.lastName, kMaxDetailsFieldUnits);
    kept.email = StoredText(edited.email, kMaxDetailsFieldUnits);
    kept.city = StoredText(edited.city, kMaxDetailsFieldUnits);
    return kept;
}

void ShowBasic(const BasicDetails& basic, UserDetails& shown) {
    // Kept texts are raw record bytes, so each one is decoded and cleaned the way a text read from
    // the server is.
    const auto field = [](const std::string& text) {
        return DetailsText(AsBytes(text), kMaxDetailsFieldUnits);
    };
    shown.nickname = field(basic.nickname);
    shown.firstName = field(basic.firstName);
    shown.lastName = field(basic.lastName);
    shown.email = field(basic.email);
    shown.city = field(basic.city);
    shown.state = field(basic.state);
}

}  // namespace protocol::oscar
