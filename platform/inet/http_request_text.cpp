/*
 * Builds the text of an HTTP request. Defaults fill an empty method, path and version, and the
 * standard headers are collected in order into a list. Caller-supplied header lines are then
 * merged into that list by name, ignoring case, and the request line and headers are joined with
 * CR LF. Parts that go into the request line or a header are first checked for characters that
 * would end a word or line early, and any failure yields nullopt.
 */
#include "inet/http_request_text.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "inet/ascii_text.h"

namespace platform::inet {

namespace {

// A token has no byte at or below space and no DEL; bytes from 0x80 up pass because the cast makes
// them large unsigned values.
bool IsToken(std::string_view text) {
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || c == 0x7F;
    });
}

bool IsHeaderValue(std::string_view text) {
    // The explicit length of 3 keeps the NUL in the set; a plain literal would end at it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

using Header = std::pair<std::string, std::string>;

// Adds or, when a header of that name exists, replaces it in place.
void Put(std::vector<Header>& headers, std::string name, std::string value) {
    // Because matching ignores case, an extra "host: x" line replaces the built Host value in its
    // first position, keeping the name spelled "Host".
    const auto existing = std::find_if(headers.begin(), headers.end(), [&](const Header& h) {
        return EqualsIgnoringCase(h.first, name);
    });
    if (existing != headers.end()) {
        existing->second = std::move(value);
    } else {
        headers.emplace_back(std::move(name), std::move(value));
    }
}

bool PutExtraHeaders(std::vector<Header>& headers, std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = std::min(text.find('\n', at), text.size());
        auto line = text.substr(at, end - at);
        at = end + 1;
        // Lines may end in CR LF or a bare LF; blank lines are skipped.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        const auto colon = line.find(':');
        // The name before the colon must be a token and the whole line free of CR, LF and NUL; one
        // bad line rejects the whole request.
        if (colon == std::string_view::npos || !IsToken(line.substr(0, colon)) ||
            !IsHeaderValue(line)) {
            return false;
        }
        auto value = line.substr(colon + 1);
        // Only leading spaces are dropped, not tabs; a value of only spaces becomes empty.
        value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
        Put(headers, std::string(line.substr(0, colon)), std::string(value));
    }
    return true;
}

}  // namespace

std::optional<std::string> BuildHttpRequest(const HttpRequestParts& parts) {
    const std::string method = parts.method.empty() ? "GET" : parts.method;
    const std::string path = parts.path.empty() ? "/" : parts.path;
    const std::string version = parts.version.empty() ? "HTTP/1.1" : parts.version;
    if (!IsToken(method) || !IsToken(path) || !IsToken(version) || !IsToken(parts.host) ||
        !IsHeaderValue(parts.agent)) {
        return std::nullopt;
    }
    std::vector<Header> headers;
    // Port 80 is left out of Host; host "h" on port 8080 gives "h:8080".
    Put(headers, "Host",
        parts.port == 80 ? parts.host : parts.host + ":" + std::to_string(parts.port));
    if (!parts.agent.empty()) {
        Put(headers, "User-Agent", parts.agent);
    }
    if (parts.pragmaNoCache) {
        Put(headers, "Pragma", "no-cache");
    }
    // A zero body length sends no Content-Length header.
    if (parts.bodyLength > 0) {
        Put(headers, "Content-Length", std::to_string(parts.bodyLength));
    }
    // One request per connection: the server closes when it is done.
    Put(headers, "Connection", "close");
    // Extra headers are merged last, so they override any header set above, Connection included.
    if (!PutExtraHeaders(headers, parts.extraHeaders)) {
        return std::nullopt;
    }
    std::string text = method + " " + path + " " + version + "\r\n";
    for (const auto& [name, value] : headers) {
        text += name + ": " + value + "\r\n";
    }
    text += "\r\n";
    return text;
}

}  // namespace platform::inet
