// The independent OSCAR server (../shared/oscar-peer) run for one test: a fresh folder and
// four free loopback ports of its own, reserved against the other tests, started and stopped
// through its scripts, so that tests can run side by side and every test starts with a
// server that has forgotten the last one (its login rate limit too).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "management_api.h"
#include "port_reservation.h"

namespace protocol::oscar::interop {

struct PeerAccount {
    std::string uin;
    std::string password;
};

// The accounts the server is started with.
extern const PeerAccount kFirstAccount;
extern const PeerAccount kSecondAccount;

class PeerServer {
  public:
    // Where the build expects the server's folder.
    static std::filesystem::path Folder();
    // True when the server is there.
    static bool Available();

    // Starts the server with the two test accounts and debug logging; throws
    // std::runtime_error when it does not come up.
    PeerServer();
    // Stops the server and removes its folder.
    ~PeerServer();
    PeerServer(const PeerServer&) = delete;
    PeerServer& operator=(const PeerServer&) = delete;

    void Stop();
    // Starts it again on the same folder and ports: accounts, lists and kept offline
    // messages are still there.
    void Start();

    std::uint16_t Port() const { return port_; }
    std::uint16_t TocPort() const { return port_ + 2; }
    // "127.0.0.1:PORT", as NUV's --account takes it after the UIN.
    std::string Address() const;
    const ManagementApi& Api() const { return api_; }
    // What the server logged so far.
    std::string Log() const;
    // Opens `count` sign-on connections that go no further than the server's login rate
    // limit, which counts them as logins from this address.
    void SpendLogins(int count) const;

  private:
    int RunScript(const char* name) const;

    std::filesystem::path folder_;
    PortReservation ports_;  // kept while stopped too, for a start again on the same ports
    std::uint16_t port_ = 0;
    ManagementApi api_{0};
    bool running_ = false;
};

}  // namespace protocol::oscar::interop
