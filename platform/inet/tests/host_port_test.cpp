/*
 * Checks ParseHostPort on plain names, IPv4 and bracketed IPv6 forms, with and without a default
 * port. Each row gives the expected host and port, or nullopt where the text must be refused: no
 * port and no default, port zero or above 65535, an empty or non-numeric port, an empty host,
 * spaces or slashes in the host, and unbalanced brackets.
 */
#include "platform/host_port.h"

#include <gtest/gtest.h>

namespace platform::inet {
namespace {

TEST(HostPortTest, FormsWithAndWithoutAPort) {
    using Parsed = std::optional<std::pair<std::string, std::uint16_t>>;
    struct Case {
        const char* text;
        std::optional<std::uint16_t> defaultPort;
        Parsed parsed;
    };
    const Case cases[] = {
        {"login.icq.com", 5190, std::pair{std::string("login.icq.com"), std::uint16_t{5190}}},
        {"login.icq.com", std::nullopt, std::nullopt},
        {"127.0.0.1:6000", std::nullopt, std::pair{std::string("127.0.0.1"), std::uint16_t{6000}}},
        {"[::1]:5191", std::nullopt, std::pair{std::string("::1"), std::uint16_t{5191}}},
        {"[::1]", 5190, std::pair{std::string("::1"), std::uint16_t{5190}}},
        {"host:0", 5190, std::nullopt},
        {"host:65536", 5190, std::nullopt},
        {"host:", 5190, std::nullopt},
        {"host:12x", 5190, std::nullopt},
        {":5190", 5190, std::nullopt},
        {"bad host:5190", 5190, std::nullopt},
        {"a/b:5190", 5190, std::nullopt},
        {"[::1", 5190, std::nullopt},
        {"[::1]x", 5190, std::nullopt},
    };
    for (const auto& [text, defaultPort, parsed] : cases) {
        EXPECT_EQ(ParseHostPort(text, defaultPort), parsed) << text;
    }
}

}  // namespace
}  // namespace platform::inet
