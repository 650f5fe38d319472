#include "loopback_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace protocol::oscar::interop {

namespace {

sockaddr_in LoopbackAddress(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Probes a port by binding a throwaway socket and closing it at once; a failed bind, as when the
// port is taken, gives false.
bool CanBind(int type, std::uint16_t port) {
    const int probe = socket(AF_INET, type, 0);
    if (probe < 0) {
        return false;
    }
    const sockaddr_in address = LoopbackAddress(port);
    const bool bound =
        bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return bound;
}

}  // namespace

LoopbackConnection::LoopbackConnection(std::uint16_t port)
    : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    const sockaddr_in address = LoopbackAddress(port);
    if (socket_ < 0 ||
        connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (socket_ >= 0) {
            close(socket_);
        }
        throw std::runtime_error("nothing accepts on 127.0.0.1:" + std::to_string(port));
    }
}

LoopbackConnection::~LoopbackConnection() {
    close(socket_);
}

void LoopbackConnection::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE. After a
        // partial send, the loop sends the rest.
        const ssize_t sent = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            throw std::runtime_error("the connection broke while sending");
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

std::size_t LoopbackConnection::ReceiveSome(char* into, std::size_t room,
                                            std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        // The time left is recomputed on each pass, so an interrupted poll or recv does not
        // stretch the deadline. Less than 1 ms left counts as passed.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return 0;
        }
        pollfd readable{socket_, POLLIN, 0};
        const int ready = poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return 0;
        }
        const ssize_t got = recv(socket_, into, room, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // recv returning 0 (the peer closed) and recv failing both give 0, the same as a timeout.
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }
}

std::optional<std::string> LoopbackConnection::Receive(std::size_t count,
                                                       std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string bytes(count, '\0');
    std::size_t have = 0;
    while (have < count) {
        const std::size_t got = ReceiveSome(bytes.data() + have, count - have, deadline);
        // Any zero from ReceiveSome ends the call, and the bytes gathered so far are thrown away.
        if (got == 0) {
            return std::nullopt;
        }
        have += got;
    }
    return bytes;
}

std::string LoopbackConnection::ReceiveToEnd(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string bytes;
    char part[4096];
    // Stops at close or at the deadline and returns whatever came, so an answer cut off by the
    // deadline is returned as it is.
    while (const std::size_t got = ReceiveSome(part, sizeof part, deadline)) {
        bytes.append(part, got);
    }
    return bytes;
}

bool LoopbackPortFree(std::uint16_t port) {
    return CanBind(SOCK_STREAM, port) && CanBind(SOCK_DGRAM, port);
}

}  // namespace protocol::oscar::interop
