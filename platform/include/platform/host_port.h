// "host", "host:port" and "[v6-address]:port", as users and servers write where to connect.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform::inet {

// The host and the port; without a port, `defaultPort` (nullopt: a port is required).
// nullopt when the host is empty or holds blanks or slashes, or the port is not a number
// from 1 to 65535.
std::optional<std::pair<std::string, std::uint16_t>> ParseHostPort(
    std::string_view text, std::optional<std::uint16_t> defaultPort);

}  // namespace platform::inet
