// A small OSCAR server on loopback for tests and benchmarks: authorization with the MD5
// challenge (both answer forms), the redirect with a cookie, the service set-up, the
// server-stored contact list, presence, channel 1 messages with server acknowledgements,
// offline messages and one rate class for messages whose levels it tracks like a real
// server. Tests drive the other side through it (contacts coming and going, messages
// arriving) and can make it misbehave: refuse logins, drop connections, send garbage.
// Everything it does runs on its own thread; every method is thread-safe.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "test_world.h"

namespace protocol::oscar::testing {

class OscarTestServer {
  public:
    // Listens on 127.0.0.1, on `port` or, for 0, a free one.
    explicit OscarTestServer(std::uint16_t port = 0);
    ~OscarTestServer();
    OscarTestServer(const OscarTestServer&) = delete;
    OscarTestServer& operator=(const OscarTestServer&) = delete;

    std::uint16_t Port() const;
    // "127.0.0.1:PORT".
    std::string Address() const;

    void AddAccount(TestAccount account);
    // The contact's presence: a status word, or nullopt for offline. Signed-on users with
    // the contact in their list hear of it at once.
    void SetPresence(const std::string& uin, std::optional<std::uint32_t> status);
    // A message from `from` to `to` on channel 1 in the given character set, or kept for
    // `to` when they are offline (as 8-bit text).
    void Deliver(const std::string& from, const std::string& to, std::uint16_t charset,
                 const std::string& bytes);
    void KeepOfflineMessage(const std::string& to, KeptMessage message);
    // Messages to `uin` come back from it with the same text.
    void SetEcho(const std::string& uin);
    // Messages to `uin` are answered with an error (recipient not logged on), as by a
    // server that keeps nothing for offline users.
    void RefuseMessagesTo(const std::string& uin);
    void SetMessageRateClass(TestRateClass rate);
    // The next logins are answered with this error code (0x18: rate limited).
    void RefuseLogins(std::optional<std::uint16_t> errorCode);
    // Items per roster part (the list comes in several parts when it is longer).
    void SetRosterPartSize(std::size_t items);
    // Stops answering sign-on steps (the client must give up by itself).
    void SetSilent(bool silent);
    void DropConnections();
    // Signs the sessions off as a server does when the account signs on from another
    // place: a sign-off frame that says so (TLV 9 = 1), then the connection closes.
    void SignOffForLoginElsewhere();
    // Writes bytes that are no frame at all to every signed-on connection.
    void SendGarbage();

    // What the server saw.
    std::vector<SentMessage> ReceivedMessages() const;
    bool SignedOn(const std::string& uin) const;
    std::optional<std::uint32_t> StatusOf(const std::string& uin) const;
    int Logins() const;
    int KeepAlives() const;
    int SignOffFrames() const;
    // Commands the client sent below the limit level of their class (dropped by real
    // servers).
    int RateViolations() const;
    // The (family << 16 | subtype) of every command signed-on clients sent, in order.
    std::vector<std::uint32_t> CommandLog() const;
    std::vector<bool> LoginsWithDigestedPassword() const;

    // Waits until `condition` holds or `limit` passes; true when it holds.
    bool WaitUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace protocol::oscar::testing
