// Four loopback ports held for one test's server against the other tests of this machine.
// A free-port check alone leaves a gap: two tests side by side may both find the same ports
// free, and the second one's checks then talk to the first one's server. A reservation is an
// exclusive lock on a file named after the first port; it ends with the object, or with the
// process that held it. Where no lock file can be made, the free-port check is all there is.
#pragma once

#include <cstdint>

namespace protocol::oscar::interop {

class PortReservation {
  public:
    // Holds nothing.
    PortReservation() = default;
    // Tries to hold the ports from `first` on; Held() tells whether it did.
    explicit PortReservation(std::uint16_t first);
    ~PortReservation();
    PortReservation(PortReservation&& other) noexcept;
    PortReservation& operator=(PortReservation&& other) noexcept;
    PortReservation(const PortReservation&) = delete;
    PortReservation& operator=(const PortReservation&) = delete;

    bool Held() const { return held_; }

  private:
    int lock_ = -1;
    bool held_ = false;
};

}  // namespace protocol::oscar::interop
