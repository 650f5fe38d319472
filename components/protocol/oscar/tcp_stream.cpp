/*
 * Drives one non-blocking TCP connection from the caller's own poll loop. The constructor resolves
 * the host and starts a non-blocking connect to its first address. WaitForActivity polls the
 * socket for WantedEvents alongside the WakeSignal's eventfd. Handle then turns the reported
 * events into progress: it finishes the connect or falls back to the next address, reads into the
 * caller's buffer, and drains the queue that Write fills. Closed means socket_ is -1; after that
 * Write drops its bytes and Handle keeps answering Closed.
 */
#include "oscar/tcp_stream.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace protocol::oscar {

namespace {

// The resolver may wait on name servers; the session's own step limit is the backstop.
constexpr DWORD kLookupMs = 10000;
// Each readable event reads at most this much; the caller's buffer first grows by this amount,
// then shrinks back to what recv returned.
constexpr std::size_t kReadSize = 64 * 1024;
// A server that vanishes without closing (a dead router, a pulled cable) is otherwise
// noticed only when the system gives up retransmitting, many minutes later. With this,
// bytes that stay unacknowledged this long end the connection; the session's keepalive
// frames make sure some are written at least once a minute.
constexpr unsigned kUnacknowledgedLimitMs = 30000;

}  // namespace

TcpStream::TcpStream(const std::string& host, std::uint16_t port) {
    addresses_ = platform::inet::LookUpHost(host, port, kLookupMs);
    // When addresses_ holds no list, next_ is null, so StartNextAddress makes no socket and the
    // stream starts out Closed.
    next_ = addresses_.get();
    StartNextAddress();
}

TcpStream::~TcpStream() {
    CloseSocket();
}

void TcpStream::CloseSocket() {
    if (socket_ >= 0) {
        close(socket_);
        socket_ = -1;
    }
    connecting_ = false;
}

void TcpStream::StartNextAddress() {
    // Closing first lets FinishConnect call this after a failed attempt without leaking that
    // socket. next_ moves on before connecting, so a retry resumes after this address.
    CloseSocket();
    while (next_ != nullptr) {
        const addrinfo* address = next_;
        next_ = next_->ai_next;
        socket_ = socket(address->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (socket_ < 0) {
            continue;
        }
        // The result is not checked: if the option is refused, the connection goes on without the
        // limit.
        setsockopt(socket_, IPPROTO_TCP, TCP_USER_TIMEOUT, &kUnacknowledgedLimitMs,
                   sizeof kUnacknowledgedLimitMs);
        // A non-blocking connect normally reports EINPROGRESS; the outcome is read later in
        // FinishConnect. Any other failure closes this socket and tries the next address.
        if (connect(socket_, address->ai_addr, address->ai_addrlen) == 0 || errno == EINPROGRESS) {
            connecting_ = true;
            return;
        }
        CloseSocket();
    }
}

short TcpStream::WantedEvents() const {
    // Waiting for POLLOUT while connecting is how the end of the connect is noticed. Otherwise
    // POLLOUT is asked for only when bytes are queued, so an idle connection does not keep waking
    // the loop.
    if (connecting_ || !outgoing_.empty()) {
        return static_cast<short>(POLLIN | POLLOUT);
    }
    return POLLIN;
}

TcpStream::Event TcpStream::FinishConnect() {
    int result = 0;
    socklen_t length = sizeof(result);
    // SO_ERROR holds the connect's result, and 0 means connected. Otherwise the next address is
    // tried: None means a new attempt is under way, Closed that the list is used up.
    if (getsockopt(socket_, SOL_SOCKET, SO_ERROR, &result, &length) == 0 && result == 0) {
        connecting_ = false;
        return Event::Connected;
    }
    StartNextAddress();
    return Closed() ? Event::Closed : Event::None;
}

TcpStream::Event TcpStream::Handle(short revents, std::vector<std::uint8_t>& received) {
    if (Closed()) {
        return Event::Closed;
    }
    // While connecting, only writability or an error matters, and either one settles the attempt.
    // Queued writes wait until Connected.
    if (connecting_) {
        return (revents & (POLLOUT | POLLERR | POLLHUP)) ? FinishConnect() : Event::None;
    }
    if (revents & POLLIN) {
        // New bytes go after what the caller already holds, so a partial frame from an earlier
        // read stays in front of its continuation.
        const std::size_t start = received.size();
        received.resize(start + kReadSize);
        const ssize_t got = recv(socket_, received.data() + start, kReadSize, 0);
        // Shrink back to what arrived; on an error got is negative, and the buffer returns to its
        // old size.
        received.resize(start + static_cast<std::size_t>(got > 0 ? got : 0));
        // 0 is an orderly close by the peer; EAGAIN and EINTR only mean there is nothing to read
        // right now.
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
            CloseSocket();
            return Event::Closed;
        }
    } else if (revents & (POLLERR | POLLHUP)) {
        CloseSocket();
        return Event::Closed;
    }
    if ((revents & POLLOUT) && !outgoing_.empty()) {
        // MSG_NOSIGNAL keeps a write to a vanished peer from raising SIGPIPE. A partial send
        // leaves the rest at the front of the queue for the next POLLOUT.
        const ssize_t sent = send(socket_, outgoing_.data(), outgoing_.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            outgoing_.erase(outgoing_.begin(), outgoing_.begin() + sent);
        } else if (sent < 0 && errno != EAGAIN && errno != EINTR) {
            CloseSocket();
            return Event::Closed;
        }
    }
    return Event::None;
}

void TcpStream::FlushNow() {
    // Makes a single send attempt without waiting. Whatever the socket does not take stays queued
    // for Handle, and errors are left for Handle to find.
    if (!Closed() && !connecting_ && !outgoing_.empty()) {
        const ssize_t sent = send(socket_, outgoing_.data(), outgoing_.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            outgoing_.erase(outgoing_.begin(), outgoing_.begin() + sent);
        }
    }
}

void TcpStream::Write(Bytes bytes) {
    if (!Closed()) {
        // Bytes written while still connecting are kept, and go out once the connect completes.
        outgoing_.insert(outgoing_.end(), bytes.begin(), bytes.end());
    }
}

// A non-blocking eventfd counter: each Wake adds 1, and the waiter's read resets it to 0. So any
// number of wake-ups given before a wait end just that one wait.
WakeSignal::WakeSignal() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeSignal::~WakeSignal() {
    close(fd_);
}

void WakeSignal::Wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(fd_, &one, sizeof one);
}

short WaitForActivity(WakeSignal& wake, const TcpStream* stream, int timeoutMs) {
    // With no stream, the second entry stays at fd -1, and poll is told of only the first entry
    // anyway.
    pollfd entries[2] = {{wake.fd_, POLLIN, 0}, {-1, 0, 0}};
    if (stream != nullptr) {
        entries[1] = {stream->Descriptor(), stream->WantedEvents(), 0};
    }
    // A timeoutMs of -1 waits without limit. A timeout and an error such as EINTR both give 0, so
    // the caller simply loops again.
    const int ready = poll(entries, stream != nullptr ? 2 : 1, timeoutMs);
    if (ready <= 0) {
        return 0;
    }
    // Reading resets the eventfd counter to zero, which uses up every wake-up given so far.
    if (entries[0].revents & POLLIN) {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto got = read(wake.fd_, &count, sizeof count);
    }
    // With no stream, entries[1].revents stays 0.
    return entries[1].revents;
}

}  // namespace protocol::oscar
