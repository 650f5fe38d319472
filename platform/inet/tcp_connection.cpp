/*
 * Opens non-blocking TCP sockets and bounds every wait with poll against a steady-clock deadline.
 * Connect resolves the host, then tries each address in turn; for a connect still in progress it
 * waits for writability and reads the outcome back through SO_ERROR. SendAll and Receive retry
 * calls that would block or were interrupted, sleeping in WaitFor until the socket is ready or the
 * deadline passes, and turn failures into WinINet error codes. One TcpConnection owns the
 * descriptor, and its destructor or a move assignment closes it.
 */
#include "inet/tcp_connection.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>

#include "inet/name_lookup.h"
#include "win32/inet.h"

namespace platform::inet {

namespace {

// A deadline already passed is clamped to zero, so poll returns at once instead of treating a
// negative value as a wait without end.
int RemainingMs(Deadline deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::int64_t>(0, left.count()));
}

}  // namespace

Deadline DeadlineAfter(DWORD ms) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
}

std::optional<TcpConnection> TcpConnection::Connect(std::string_view host, std::uint16_t port,
                                                    Deadline deadline, DWORD& error) {
    const auto addresses = LookUpAddresses(host, port, deadline, error);
    if (!addresses) {
        return std::nullopt;
    }
    // Set before the loop so that when no address can be opened or connected, the caller sees
    // cannot-connect; a timeout replaces it and returns at once, giving up on any addresses still
    // untried.
    error = ERROR_INTERNET_CANNOT_CONNECT;
    for (const addrinfo* address = addresses.get(); address; address = address->ai_next) {
        const int fd = socket(address->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            continue;
        }
        // Wrapping the descriptor before connecting means each continue path closes it as the loop
        // moves on to the next address.
        TcpConnection connection(fd);
        if (connect(fd, address->ai_addr, address->ai_addrlen) == 0) {
            return connection;
        }
        if (errno != EINPROGRESS) {
            continue;
        }
        if (!connection.WaitFor(POLLOUT, deadline)) {
            error = ERROR_INTERNET_TIMEOUT;
            return std::nullopt;
        }
        int result = 0;
        socklen_t length = sizeof(result);
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &result, &length) == 0 && result == 0) {
            return connection;
        }
    }
    return std::nullopt;
}

TcpConnection::TcpConnection(TcpConnection&& other) noexcept
    : socket_(std::exchange(other.socket_, -1)) {}

TcpConnection& TcpConnection::operator=(TcpConnection&& other) noexcept {
    if (this != &other) {
        if (socket_ >= 0) {
            close(socket_);
        }
        socket_ = std::exchange(other.socket_, -1);
    }
    return *this;
}

TcpConnection::~TcpConnection() {
    if (socket_ >= 0) {
        close(socket_);
    }
}

bool TcpConnection::WaitFor(short events, Deadline deadline) {
    while (true) {
        pollfd entry{socket_, events, 0};
        const int ready = poll(&entry, 1, RemainingMs(deadline));
        if (ready > 0) {
            return true;
        }
        // A poll interrupted by a signal is retried with whatever time is left; a zero return
        // means the deadline passed.
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

bool TcpConnection::SendAll(std::string_view bytes, Deadline deadline, DWORD& error) {
    while (!bytes.empty()) {
        const auto sent = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            error = ERROR_INTERNET_CONNECTION_RESET;
            return false;
        }
        if (!WaitFor(POLLOUT, deadline)) {
            error = ERROR_INTERNET_TIMEOUT;
            return false;
        }
    }
    return true;
}

bool TcpConnection::Receive(std::string& out, std::size_t limit, Deadline deadline, DWORD& error) {
    while (true) {
        const auto start = out.size();
        out.resize(start + limit);
        const auto received = recv(socket_, out.data() + start, limit, 0);
        // Shrinks the string back to what was read: a failed recv appends nothing, and zero bytes
        // with true is the server's close.
        out.resize(start + static_cast<std::size_t>(std::max<ssize_t>(received, 0)));
        if (received >= 0) {
            return true;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            error = ERROR_INTERNET_CONNECTION_RESET;
            return false;
        }
        if (!WaitFor(POLLIN, deadline)) {
            error = ERROR_INTERNET_TIMEOUT;
            return false;
        }
    }
}

}  // namespace platform::inet
