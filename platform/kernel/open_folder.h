// A host folder open for reading its entries and for names to be looked up in it.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace platform::kernel {

class OpenFolder {
  public:
    // `name` in the folder open as `parent`, or a path from the current folder with AT_FDCWD.
    OpenFolder(int parent, const char* name)
        : fd_(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~OpenFolder() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }

    // Calls `take(name, type)` for the entries but "." and "..", in the host's order, until it
    // returns true; the type as the file system tells it (DT_UNKNOWN when it does not). Read
    // straight from the folder, with no stream or path object made per entry. False when the
    // folder could not be read through.
    template <typename Take>
    bool ForEachEntry(Take take) const {
        alignas(dirent64) char buffer[8192];
        for (;;) {
            const ssize_t got = ::getdents64(fd_, buffer, sizeof buffer);
            if (got <= 0) {
                return got == 0;
            }
            for (ssize_t at = 0; at < got;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
                at += entry->d_reclen;
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0 &&
                    take(entry->d_name, entry->d_type)) {
                    return true;
                }
            }
        }
    }

  private:
    int fd_;
};

}  // namespace platform::kernel
