// A tiny HTTP server on 127.0.0.1 for tests: answers every connection with a fixed reply
// once the request's header block has arrived, then closes it, or (Hold) keeps it open to
// play a silent or stalled server. Every wait ends when the server is destroyed.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace platform::inet::testing {

class LoopbackHttpServer {
  public:
    enum class Mode { Reply, Hold };

    explicit LoopbackHttpServer(std::string reply, Mode mode = Mode::Reply)
        : reply_(std::move(reply)), mode_(mode) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (listener_ < 0 || pipe(stopPipe_) != 0 ||
            bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(listener_, 4) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("loopback server cannot listen");
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }

    ~LoopbackHttpServer() {
        const char stop = 1;
        [[maybe_unused]] const auto written = write(stopPipe_[1], &stop, 1);
        thread_.join();
        close(listener_);
        close(stopPipe_[0]);
        close(stopPipe_[1]);
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::uint16_t Port() const { return port_; }

    // The header blocks received so far, one per connection.
    std::vector<std::string> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    // A loopback port nobody listens on: connecting to it is refused.
    static std::uint16_t ClosedPort() {
        LoopbackHttpServer probe("", Mode::Reply);
        return probe.Port();
    }

  private:
    // Waits for `fd` to become readable; false when the server is being stopped.
    bool WaitReadable(int fd) {
        pollfd entries[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        while (poll(entries, 2, -1) < 0) {
            if (errno != EINTR) {
                return false;
            }
        }
        return (entries[1].revents & POLLIN) == 0;
    }

    void Serve() {
        while (WaitReadable(listener_)) {
            const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) {
                continue;
            }
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(connection)) {
                const auto received = recv(connection, buffer, sizeof(buffer), 0);
                if (received <= 0) {
                    break;
                }
                request.append(buffer, static_cast<std::size_t>(received));
            }
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            [[maybe_unused]] const auto sent =
                send(connection, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            if (mode_ == Mode::Hold) {
                WaitReadable(stopPipe_[0]);
            }
            close(connection);
        }
    }

    std::string reply_;
    Mode mode_;
    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::uint16_t port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
};

}  // namespace platform::inet::testing
