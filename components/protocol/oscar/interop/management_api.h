// The independent server's management API (HTTP on its port + 1): what a test does on the
// server side, without a client: changing ICQ profiles, reading the stored lists and who
// is signed on, sending a message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace protocol::oscar::interop {

struct HttpResponse {
    int status = 0;  // 0 when no answer could be read
    std::string body;
};

struct StoredGroup {
    std::string name;
    std::vector<std::string> contacts;  // UINs or screen names
};

class ManagementApi {
  public:
    explicit ManagementApi(std::uint16_t port) : port_(port) {}

    // One request with a JSON body (or none); the answer as the server gave it.
    HttpResponse Request(std::string_view method, std::string_view path,
                         std::string_view jsonBody = {}) const;

    // Each throws std::runtime_error when the server answers otherwise than it should.
    // A new ICQ account asks its contacts for authorisation; tests that do not test that
    // switch it off.
    void SetAuthorizationRequired(std::string_view uin, bool required) const;
    // A message from the server side, charset ASCII with `text`'s bytes.
    void SendMessage(std::string_view from, std::string_view to, std::string_view text) const;
    // The UINs signed on now.
    std::vector<std::string> SignedOn() const;
    // The stored contact list of `uin`, groups in the server's order.
    std::vector<StoredGroup> StoredList(std::string_view uin) const;

  private:
    HttpResponse Expect(std::string_view method, std::string_view path, std::string_view body,
                        std::initializer_list<int> statuses) const;

    std::uint16_t port_;
};

// `text` as a JSON string literal, quotes included.
std::string JsonString(std::string_view text);

}  // namespace protocol::oscar::interop
