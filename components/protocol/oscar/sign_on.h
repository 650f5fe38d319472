// The authorization exchange (family 0x0017): ask for a challenge key, answer it with an
// MD5 hash that the password never enters in the clear, and read where the main service
// is and the cookie that opens it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Network.h"
#include "oscar/byte_reader.h"
#include "oscar/command.h"
#include "oscar/md5.h"

namespace protocol::oscar {

inline constexpr std::uint16_t kDefaultPort = 5190;

// What is kept of the password: its MD5, from which the answer to any challenge is made.
using protocol::PasswordDigest;
PasswordDigest DigestOfPassword(std::string_view password);
// MD5(key, MD5(password), the service's fixed string): the answer to the challenge, in the
// form announced by TLV 0x4C of the login request.
Md5Digest ChallengeAnswer(std::string_view key, const PasswordDigest& password);

struct ServiceTicket {
    std::string host;
    std::uint16_t port = kDefaultPort;
    std::vector<std::uint8_t> cookie;
};

using network_event::LoginRefusal;

using LoginReply = std::variant<ServiceTicket, LoginRefusal>;

Command KeyRequest(std::string_view uin);
Command LoginRequest(std::string_view uin, std::string_view key, const PasswordDigest& password);
// The key of SNAC(17,07); nullopt when malformed.
std::optional<std::string> ParseKeyReply(Bytes data);
// SNAC(17,03), or the TLVs of a sign-off frame on the authorization connection; nullopt
// when it holds neither a usable ticket nor an error.
std::optional<LoginReply> ParseLoginReply(Bytes tlvs);
LoginRefusal RefusalOf(std::uint16_t errorCode);

// Why the main service signed the session off, as far as its sign-off frame says.
enum class SignOffCause { Unsaid, SignedOnElsewhere };
SignOffCause SignOffReason(Bytes tlvs);

// The first payload on a connection: the protocol version, and on the main service the
// cookie from the authorization server.
std::vector<std::uint8_t> Hello();
std::vector<std::uint8_t> HelloWithCookie(Bytes cookie);

}  // namespace protocol::oscar
