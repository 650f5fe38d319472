// An outgoing SNAC before the connection gives it a request id and a frame.
#pragma once

#include <cstdint>
#include <vector>

namespace protocol::oscar {

struct Command {
    std::uint16_t family = 0;
    std::uint16_t subtype = 0;
    std::vector<std::uint8_t> data;
};

}  // namespace protocol::oscar
