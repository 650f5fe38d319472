// Messages the server kept while the user was offline (family 0x0015, the ICQ extension
// requests): ask for them after login, read them one by one, then ask the server to
// delete them so they do not come again. The same envelope carries the details requests
// (user_details.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "oscar/byte_reader.h"
#include "oscar/command.h"
#include "oscar/user_details.h"

namespace protocol::oscar {

// A request of `type` to the ICQ service, little-endian inside its envelope as the ICQ
// servers had it before OSCAR, with `rest` after the type and sequence.
Command IcqRequest(std::uint32_t ownUin, std::uint16_t type, std::uint16_t sequence,
                   Bytes rest = {});
Command OfflineMessagesRequest(std::uint32_t ownUin, std::uint16_t sequence);
Command DeleteOfflineMessages(std::uint32_t ownUin, std::uint16_t sequence);

struct OfflineMessage {
    std::string uin;
    std::u16string text;
    std::uint32_t sentUnixTime = 0;  // seconds since 1970 UTC; 0 when the server gave none
};
struct OfflineMessagesDone {
    // The server sent only as many as it sends at once: more come after these are deleted.
    bool moreKept = false;
};
// Answers to other ICQ requests than the offline messages.
struct OtherIcqReply {};

using IcqReply = std::variant<OfflineMessage, OfflineMessagesDone, DetailsReply, OtherIcqReply>;

// SNAC(15,03); nullopt when malformed. An offline message of a kind without text for the
// user (authorization request, contacts ...) is an OtherIcqReply.
std::optional<IcqReply> ParseIcqReply(Bytes data);

// A UIN as the ICQ requests carry it; nullopt for what is not 1 to 4294967295.
std::optional<std::uint32_t> UinNumber(std::string_view uin);

}  // namespace protocol::oscar
