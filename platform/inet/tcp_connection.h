// One TCP connection over POSIX sockets in which every wait ends at a deadline, so that a
// refused, silent or slow server cannot hold the caller longer than it allows.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "win32/types.h"

namespace platform::inet {

using Deadline = std::chrono::steady_clock::time_point;

Deadline DeadlineAfter(DWORD ms);

class TcpConnection {
  public:
    // Tries each address the host resolves to (see name_lookup.h) until one connects; the
    // name lookup and the connecting share the deadline. On failure returns nullopt with a
    // WinINet error in `error`.
    static std::optional<TcpConnection> Connect(std::string_view host, std::uint16_t port,
                                                Deadline deadline, DWORD& error);

    TcpConnection(TcpConnection&& other) noexcept;
    TcpConnection& operator=(TcpConnection&& other) noexcept;
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;
    ~TcpConnection();

    bool SendAll(std::string_view bytes, Deadline deadline, DWORD& error);
    // Appends what arrives next (at most `limit` bytes) to `out`. Returns false with `error`
    // on failure or timeout; true with nothing appended when the server closed.
    bool Receive(std::string& out, std::size_t limit, Deadline deadline, DWORD& error);

  private:
    explicit TcpConnection(int socket) : socket_(socket) {}
    // Waits until the socket is ready for `events` (poll flags); false on timeout.
    bool WaitFor(short events, Deadline deadline);

    int socket_ = -1;
};

}  // namespace platform::inet
