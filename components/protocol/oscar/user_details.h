// ICQ details (the meta requests of family 0x0015): asking the server for an account's
// details, reading the parts of its answer, and storing the user's own. The answer comes in
// several parts, each a reply of its own with the request's sequence number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "UserDetails.h"
#include "oscar/byte_reader.h"
#include "oscar/command.h"

namespace protocol::oscar {

// The basic part as the server keeps it, texts as their bytes: what the user does not edit
// goes back unchanged when the user stores the rest.
struct BasicDetails {
    std::string nickname, firstName, lastName, email, city, state, phone, fax, address, cellPhone,
        zip;
    std::uint16_t country = 0;
    std::uint8_t gmtOffset = 0;
    std::uint8_t publishEmail = 0;
};

// Gender, home page and birthday.
struct MoreDetails {
    Gender gender = Gender::Unknown;
    std::u16string homepage;
    std::uint16_t birthYear = 0;
    std::uint8_t birthMonth = 0;
    std::uint8_t birthDay = 0;
};
struct AboutDetails {
    std::u16string about;
};
// A part this client does not show (work, interests, past ...).
struct UnshownDetails {};
// The server has no details for the account asked about.
struct NoDetails {};
// The server's answer to storing a part of the user's own details.
struct DetailsStoreAnswer {
    bool stored = false;
};
using DetailsContent = std::variant<BasicDetails, MoreDetails, AboutDetails, UnshownDetails,
                                    NoDetails, DetailsStoreAnswer>;

struct DetailsReply {
    std::uint16_t sequence = 0;
    // The last part of the answer to a request for details.
    bool last = false;
    DetailsContent content;
};

// The type of the meta requests and of their answers, inside the ICQ envelope.
inline constexpr std::uint16_t kMetaRequestType = 0x07D0;
inline constexpr std::uint16_t kMetaReplyType = 0x07DA;

// SNAC(15,02) meta 0x04B2: every part of `uin`'s details.
Command DetailsRequest(std::uint32_t ownUin, std::uint16_t sequence, std::uint32_t uin);
// SNAC(15,02) meta 0x03EA: the basic part of the user's own details.
Command StoreBasicDetails(std::uint32_t ownUin, std::uint16_t sequence,
                          const BasicDetails& details);
// SNAC(15,02) meta 0x0406: the user's words about themself.
Command StoreAboutDetails(std::uint32_t ownUin, std::uint16_t sequence, std::u16string_view about);

// The meta answer after the envelope's type and sequence; nullopt when malformed.
std::optional<DetailsContent> ReadDetailsContent(std::uint16_t subtype, ByteReader& reader);
// Whether the part of subtype `subtype` ends an answer to DetailsRequest.
bool EndsDetails(std::uint16_t subtype);

// A text of a details record as it may be shown: up to its first zero byte, UTF-8 when it
// is valid UTF-8 and ISO-8859-1 otherwise, control characters as blanks (line breaks kept
// when `lines`), blanks trimmed, and at most `maxUnits` UTF-16 units, never half a pair.
std::u16string DetailsText(Bytes bytes, std::size_t maxUnits, bool lines = false);

// The user's edit of the shown fields laid over the record the server keeps.
BasicDetails WithEdits(BasicDetails kept, const UserDetails& edited);
// What is shown of a kept basic part.
void ShowBasic(const BasicDetails& basic, UserDetails& shown);

}  // namespace protocol::oscar
