// One non-blocking TCP connection for the session's thread, which waits on it together
// with its other work (WaitForActivity). Connecting tries each address of the host in turn;
// the name lookup (the device's hosts file first, see inet/hosts_file.h) gets a bounded
// time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "oscar/byte_reader.h"
#include "platform/host_addresses.h"

namespace protocol::oscar {

class TcpStream {
  public:
    enum class Event { None, Connected, Closed };

    // Looks the host up and starts connecting to its first address; Closed at once when
    // the name cannot be resolved or no socket can be made.
    TcpStream(const std::string& host, std::uint16_t port);
    ~TcpStream();
    TcpStream(const TcpStream&) = delete;
    TcpStream& operator=(const TcpStream&) = delete;

    // The socket's descriptor; -1 once closed.
    int Descriptor() const { return socket_; }
    // What the connection waits for: to read, and to write while connecting or queued.
    short WantedEvents() const;

    // After WaitForActivity reported `revents`: moves the connection on. Received bytes
    // are appended to `received`.
    Event Handle(short revents, std::vector<std::uint8_t>& received);
    // Queued and written as the socket takes them.
    void Write(Bytes bytes);
    // Hands what is queued to the socket at once, as far as it takes it without waiting.
    void FlushNow();
    bool Closed() const { return socket_ < 0; }

  private:
    void StartNextAddress();
    Event FinishConnect();
    void CloseSocket();

    platform::inet::AddrInfoList addresses_;
    const addrinfo* next_ = nullptr;
    int socket_ = -1;
    bool connecting_ = false;
    std::vector<std::uint8_t> outgoing_;
};

// Wakes the thread that waits in WaitForActivity, from any thread. A wake-up given while
// that thread is busy ends its next wait at once.
class WakeSignal {
  public:
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    void Wake();

  private:
    friend short WaitForActivity(WakeSignal& wake, const TcpStream* stream, int timeoutMs);
    int fd_;
};

// Waits until `wake` is given, `stream` (when there is one) has something for Handle, or
// `timeoutMs` passed (-1: no limit); the wake-ups given are used up. Returns the events to
// hand to stream->Handle, 0 when there are none.
short WaitForActivity(WakeSignal& wake, const TcpStream* stream, int timeoutMs);

}  // namespace protocol::oscar
