/*
 * Talks HTTP/1.0 to the server's management API, opening a new loopback connection for each
 * request and reading the answer until the server closes it. Request sends a request and parses
 * the answer. Expect checks the status against the allowed ones and throws otherwise. The public
 * calls build JSON bodies with JsonString and read JSON answers with ParseJson.
 */
#include "management_api.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "json_reader.h"
#include "loopback_connection.h"

namespace protocol::oscar::interop {

namespace {

using platform::testing::JsonValue;
using platform::testing::ParseJson;

// Each request, from sending to the server closing, must finish within this limit.
constexpr auto kAnswerLimit = std::chrono::seconds(10);

// "HTTP/1.x NNN ..." and the body after the blank line. HTTP/1.0 requests keep the answer
// unchunked and end it by closing the connection.
HttpResponse ParseResponse(const std::string& answer) {
    HttpResponse response;
    const auto space = answer.find(' ');
    const auto bodyStart = answer.find("\r\n\r\n");
    // Without a status line or the blank line that ends the headers, the response keeps status 0
    // and an empty body.
    if (space == std::string::npos || bodyStart == std::string::npos) {
        return response;
    }
    const char* digits = answer.data() + space + 1;
    // Reads the three characters after the first space; if they do not start with digits, status
    // stays 0.
    std::from_chars(digits, digits + 3, response.status);
    response.body = answer.substr(bodyStart + 4);
    return response;
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

HttpResponse ManagementApi::Request(std::string_view method, std::string_view path,
                                    std::string_view jsonBody) const {
    LoopbackConnection connection(port_);
    std::string request =
        std::string(method) + " " + std::string(path) + " HTTP/1.0\r\nHost: 127.0.0.1\r\n";
    // The content headers are sent only with a body, since the GET requests here carry none.
    if (!jsonBody.empty()) {
        request +=
            "Content-Type: application/json\r\nContent-Length: " + std::to_string(jsonBody.size()) +
            "\r\n";
    }
    request += "\r\n";
    request += jsonBody;
    connection.Send(request);
    return ParseResponse(connection.ReceiveToEnd(kAnswerLimit));
}

HttpResponse ManagementApi::Expect(std::string_view method, std::string_view path,
                                   std::string_view body,
                                   std::initializer_list<int> statuses) const {
    HttpResponse response = Request(method, path, body);
    // No call here allows status 0, so an answer that could not be read always throws.
    if (std::find(statuses.begin(), statuses.end(), response.status) == statuses.end()) {
        throw std::runtime_error(std::string(method) + " " + std::string(path) + ": HTTP " +
                                 std::to_string(response.status) + " " + response.body);
    }
    return response;
}

void ManagementApi::SetAuthorizationRequired(std::string_view uin, bool required) const {
    Expect(
        "PUT", "/user/" + std::string(uin) + "/icq",
        std::string("{\"permissions\":{\"auth_required\":") + (required ? "true" : "false") + "}}",
        {200, 204});
}

void ManagementApi::SendMessage(std::string_view from, std::string_view to,
                                std::string_view text) const {
    // The from, to and text values are escaped by JsonString, so quotes or control characters in
    // them still give valid JSON.
    Expect("POST", "/instant-message",
           "{\"from\":" + JsonString(from) + ",\"to\":" + JsonString(to) +
               ",\"text\":" + JsonString(text) + "}",
           {200});
}

std::vector<std::string> ManagementApi::SignedOn() const {
    const JsonValue answer = ParseJson(Expect("GET", "/session", {}, {200}).body);
    std::vector<std::string> uins;
    for (const JsonValue& session : answer["sessions"].Items()) {
        // Each session's screen_name is taken as its UIN.
        uins.push_back(session["screen_name"].String());
    }
    return uins;
}

std::vector<StoredGroup> ManagementApi::StoredList(std::string_view uin) const {
    const HttpResponse response =
        Expect("GET", "/feedbag/" + std::string(uin) + "/group", {}, {200, 404});
    std::vector<StoredGroup> groups;
    // A 404 is allowed and read as an empty list rather than as a failure.
    if (response.status == 404) {
        return groups;  // no list stored yet
    }
    const JsonValue answer = ParseJson(response.body);
    for (const JsonValue& group : answer.Items()) {
        // Contacts keep the order of the server's buddies array.
        StoredGroup stored{group["group_name"].String(), {}};
        for (const JsonValue& contact : group["buddies"].Items()) {
            stored.contacts.push_back(contact["name"].String());
        }
        groups.push_back(std::move(stored));
    }
    return groups;
}

}  // namespace protocol::oscar::interop
