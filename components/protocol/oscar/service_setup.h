// The commands that set a main-service connection up after its cookie was taken, in the
// order ICQ clients send them: service versions, rate limits, the rights of each family,
// and at the end "client ready".
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "oscar/byte_reader.h"
#include "oscar/command.h"

namespace protocol::oscar {

// SNAC(01,03): the families the server offers; nullopt when malformed.
std::optional<std::vector<std::uint16_t>> ParseServerFamilies(Bytes data);

Command VersionsRequest();
Command RateRequest();
Command RateAck(const std::vector<std::uint16_t>& classIds);
// The requests that follow the rate limits; their answers are not needed.
std::vector<Command> RightsRequests();
// Asks for the user's own presence; every server answers it, so it also shows that the
// server is still there.
Command SelfInfoRequest();
// The capabilities this client has (plain messages with ICQ peers).
Command SetCapabilities();
Command ClientReady();

}  // namespace protocol::oscar
