/*
 * Splits a "host:port" text into a host string and a numeric port, accepting a bracketed IPv6 host
 * and falling back to the caller's default port when none is written; any malformed part yields
 * nullopt.
 */
#include "platform/host_port.h"

#include <charconv>

namespace platform::inet {

std::optional<std::pair<std::string, std::uint16_t>> ParseHostPort(
    std::string_view text, std::optional<std::uint16_t> defaultPort) {
    std::string_view host = text;
    std::string_view port;
    bool hasPort = false;
    // Inside brackets the host may hold colons; only a colon directly after ']' starts the port.
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        host = text.substr(1, close - 1);
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') {
                return std::nullopt;
            }
            port = rest.substr(1);
            hasPort = true;
        }
    } else if (const auto colon = text.rfind(':'); colon != std::string_view::npos) {
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
        hasPort = true;
    }
    // An empty host, as in ":80" or "[]", fails here, as does a host with blanks or path
    // separators.
    if (host.empty() || host.find_first_of(" \t\r\n/\\") != std::string_view::npos) {
        return std::nullopt;
    }
    if (!hasPort) {
        if (!defaultPort) {
            return std::nullopt;
        }
        return std::pair{std::string(host), *defaultPort};
    }
    // The port must be all digits in 1..65535, so "0", "80x", "" and "-1" are refused.
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (error != std::errc{} || end != port.data() + port.size() || value == 0 || value > 65535) {
        return std::nullopt;
    }
    return std::pair{std::string(host), static_cast<std::uint16_t>(value)};
}

}  // namespace platform::inet
