#include "kernel/device_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>

#include "platform/device_paths.h"

namespace platform::device {

namespace {

struct HeldLock {
    std::mutex mutex;
    std::filesystem::path root;
    int fd = -1;
};

HeldLock& Held() {
    static auto* const held = new HeldLock;  // never destroyed: the lock ends with the process
    return *held;
}

}  // namespace

RootLock LockRoot() {
    HeldLock& held = Held();
    std::lock_guard guard(held.mutex);
    if (held.fd >= 0 && held.root == Root()) {
        return RootLock::Taken;
    }
    // Only this user can open the file, so nobody else can hold the root against us; a link
    // or someone else's file in its place is refused.
    const auto file = Root() / kLockFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return RootLock::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        return RootLock::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool elsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return elsewhere ? RootLock::HeldElsewhere : RootLock::Failed;
    }
    if (held.fd >= 0) {
        ::close(held.fd);
    }
    held.fd = fd;
    held.root = Root();
    return RootLock::Taken;
}

}  // namespace platform::device
