// A TCP connection to a port on 127.0.0.1, for the clients that talk to the independent
// server beside the programs under test.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace protocol::oscar::interop {

class LoopbackConnection {
  public:
    // Throws std::runtime_error when nothing accepts on `port`.
    explicit LoopbackConnection(std::uint16_t port);
    ~LoopbackConnection();
    LoopbackConnection(const LoopbackConnection&) = delete;
    LoopbackConnection& operator=(const LoopbackConnection&) = delete;

    // Throws std::runtime_error when the connection breaks.
    void Send(std::string_view bytes);
    // Exactly `count` bytes; nullopt when they do not come within `limit` or the other
    // side closes first.
    std::optional<std::string> Receive(std::size_t count, std::chrono::milliseconds limit);
    // Everything until the other side closes, at most `limit` long.
    std::string ReceiveToEnd(std::chrono::milliseconds limit);

  private:
    // Some bytes, or none when the other side closed or `deadline` passed.
    std::size_t ReceiveSome(char* into, std::size_t room,
                            std::chrono::steady_clock::time_point deadline);

    int socket_ = -1;
};

// True when nothing listens on `port` for TCP and nothing holds it for UDP.
bool LoopbackPortFree(std::uint16_t port);

}  // namespace protocol::oscar::interop
