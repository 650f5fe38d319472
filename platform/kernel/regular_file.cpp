#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform::kernel {

int OpenRegularFile(const char* host, int flags, int mode, std::uint64_t* size) {
    // Non-blocking for the open itself: a FIFO then returns at once (or fails) and is
    // refused below. Reads and writes of regular files do not look at the flag.
    const int fd = ::open(host, flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = ENXIO;
        return -1;
    }
    if (size != nullptr) {
        *size = static_cast<std::uint64_t>(info.st_size);
    }
    return fd;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& host, std::size_t limit) {
    const int fd = OpenRegularFile(host.c_str(), O_RDONLY);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string content;
    char buffer[8192];
    bool failed = false;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            failed = got < 0;
            break;
        }
        if (content.size() + static_cast<std::size_t>(got) > limit) {
            failed = true;
            break;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (failed) {
        return std::nullopt;
    }
    return content;
}

}  // namespace platform::kernel
