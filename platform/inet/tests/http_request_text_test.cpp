#include "inet/http_request_text.h"

#include <gtest/gtest.h>

namespace platform::inet {
namespace {

HttpRequestParts UpdateRequest() {
    HttpRequestParts parts;
    parts.path = "/newpda_ppc.php";
    parts.host = "update.nuv.example";
    parts.agent = "NUV for PDA";
    parts.pragmaNoCache = true;
    return parts;
}

TEST(HttpRequestText, ExtraHeaderReplacesTheAgentInPlace) {
    auto parts = UpdateRequest();
    // An extra User-Agent header takes the place of the agent line at that line's usual position;
    // it is not added again after Connection.
    parts.extraHeaders = "User-Agent: Mozilla/4.0 (compatible; nuvpdappc1020; Windows CE 4.21)";
    EXPECT_EQ(BuildHttpRequest(parts),
              "GET /newpda_ppc.php HTTP/1.1\r\n"
              "Host: update.nuv.example\r\n"
              "User-Agent: Mozilla/4.0 (compatible; nuvpdappc1020; Windows CE 4.21)\r\n"
              "Pragma: no-cache\r\n"
              "Connection: close\r\n"
              "\r\n");
}

TEST(HttpRequestText, OtherPortsAndBodiesAreAnnounced) {
    auto parts = UpdateRequest();
    parts.method = "POST";
    parts.port = 8080;
    parts.pragmaNoCache = false;
    parts.bodyLength = 5;
    // The extras are normalized: a bare LF line end and a missing space after the colon both come
    // out as "Name: value" with CR LF, and the trailing empty line is dropped. Port 8080 is not
    // the default, so it appears in the Host line.
    parts.extraHeaders = "X-One: 1\r\nX-Two:2\n\r\n";
    EXPECT_EQ(BuildHttpRequest(parts),
              "POST /newpda_ppc.php HTTP/1.1\r\n"
              "Host: update.nuv.example:8080\r\n"
              "User-Agent: NUV for PDA\r\n"
              "Content-Length: 5\r\n"
              "Connection: close\r\n"
              "X-One: 1\r\n"
              "X-Two: 2\r\n"
              "\r\n");
}

// Every refusal here is a value that could add or split a line of the request: spaces or line
// breaks in the path, method, host or agent, an empty host, an extra header without a colon or
// with a space in its name, and a NUL or lone CR in a value.
TEST(HttpRequestText, RefusesPartsThatWouldBreakTheFraming) {
    const auto with = [](auto change) {
        auto parts = UpdateRequest();
        change(parts);
        return BuildHttpRequest(parts);
    };
    EXPECT_FALSE(with([](auto& p) { p.path = "/a b"; }));
    EXPECT_FALSE(with([](auto& p) { p.path = "/a\r\nX-Evil: 1"; }));
    EXPECT_FALSE(with([](auto& p) { p.host = "evil\r\nX: 1"; }));
    EXPECT_FALSE(with([](auto& p) { p.host = ""; }));
    EXPECT_FALSE(with([](auto& p) { p.method = "GET /x"; }));
    EXPECT_FALSE(with([](auto& p) { p.agent = "a\r\nX-Evil: 1"; }));
    EXPECT_FALSE(with([](auto& p) { p.extraHeaders = "no colon here"; }));
    EXPECT_FALSE(with([](auto& p) { p.extraHeaders = "Bad Name: x"; }));
    EXPECT_FALSE(with([](auto& p) { p.extraHeaders = std::string("X: a\0b", 6); }));
    EXPECT_FALSE(with([](auto& p) { p.extraHeaders = "X: a\rb"; }));
}

}  // namespace
}  // namespace platform::inet
