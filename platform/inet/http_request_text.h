// The bytes of one HTTP/1.1 request as the Internet client library sends it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::inet {

struct HttpRequestParts {
    std::string method;   // "GET" when empty
    std::string path;     // "/" when empty
    std::string version;  // "HTTP/1.1" when empty
    std::string host;
    std::uint16_t port = 80;
    std::string agent;  // User-Agent unless the extra headers give one
    bool pragmaNoCache = false;
    std::string extraHeaders;  // CR LF (or LF) separated "Name: value" lines
    std::size_t bodyLength = 0;
};

// nullopt when a part would break the request's framing: a method, path, version or host
// with blanks or control characters, or an extra header line without "Name:".
std::optional<std::string> BuildHttpRequest(const HttpRequestParts& parts);

}  // namespace platform::inet
