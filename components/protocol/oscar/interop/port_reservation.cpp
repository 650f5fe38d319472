/*
 * Reserves a port range across processes with a non-blocking exclusive flock on a per-user lock
 * file named after the first port. The open descriptor is the reservation: closing it in the
 * destructor or on move-assignment releases the lock, and a move hands it over and leaves the
 * source holding nothing.
 */
#include "port_reservation.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace protocol::oscar::interop {

namespace {

// One folder per user: another user's lock files could not be opened for writing.
std::filesystem::path LockFolder() {
    return std::filesystem::temp_directory_path() /
           ("nuv-oscar-peer-ports-" + std::to_string(getuid()));
}

}  // namespace

PortReservation::PortReservation(std::uint16_t first) {
    std::error_code ignored;
    std::filesystem::create_directories(LockFolder(), ignored);
    const std::string file = (LockFolder() / (std::to_string(first) + ".lock")).string();
    lock_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // With no lock file to open, the reservation counts as held without a lock, so the caller's
    // free-port check is the only guard.
    if (lock_ < 0) {
        held_ = true;
        return;
    }
    held_ = flock(lock_, LOCK_EX | LOCK_NB) == 0;
    if (!held_) {
        close(lock_);
        lock_ = -1;
    }
}

PortReservation::~PortReservation() {
    if (lock_ >= 0) {
        close(lock_);
    }
}

PortReservation::PortReservation(PortReservation&& other) noexcept
    : lock_(std::exchange(other.lock_, -1)), held_(std::exchange(other.held_, false)) {}

PortReservation& PortReservation::operator=(PortReservation&& other) noexcept {
    if (this != &other) {
        if (lock_ >= 0) {
            close(lock_);
        }
        lock_ = std::exchange(other.lock_, -1);
        held_ = std::exchange(other.held_, false);
    }
    return *this;
}

}  // namespace protocol::oscar::interop
