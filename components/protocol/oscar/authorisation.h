// Authorisation between ICQ users through the stored contact list's family (0x0013): asking
// a contact for it (13,18), answering someone who asks (13,1A), and what the server passes
// on: a request (13,19), an answer (13,1B) and "you were added" (13,1C).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "oscar/byte_reader.h"
#include "oscar/command.h"

namespace protocol::oscar {

// The longest reason the client sends and reads, in UTF-8 bytes: more than any client's
// request dialog takes, far less than a hostile server could send.
inline constexpr std::size_t kMaxReasonBytes = 1000;

// `uin` is a valid UIN; the reason is cut at kMaxReasonBytes, never inside a character.
Command AskAuthorisation(std::string_view uin, std::u16string_view reason);
Command AnswerAuthorisation(std::string_view uin, bool grant, std::u16string_view reason);

struct AuthorisationMessage {
    std::string uin;        // as the server names the other user
    std::u16string reason;  // plain text; a longer one is cut at kMaxReasonBytes
};
struct AuthorisationAnswer {
    std::string uin;
    bool granted = false;
    std::u16string reason;
};

// nullopt when the data does not read cleanly.
std::optional<AuthorisationMessage> ParseAuthorisationRequest(Bytes data);
std::optional<AuthorisationAnswer> ParseAuthorisationAnswer(Bytes data);
// The UIN of who added the user.
std::optional<std::string> ParseYouWereAdded(Bytes data);

}  // namespace protocol::oscar
