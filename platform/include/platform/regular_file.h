// Opening and reading host files that a user can replace with something else. Only regular
// files are opened: a FIFO would block open() until a writer comes, and a device or a
// link to one would feed bytes without end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::kernel {

// open(2) with `flags` (and O_NONBLOCK, which regular files ignore), refusing anything but
// a regular file: -1 with errno ENXIO for a FIFO, a device or a socket, without waiting for
// a peer. When `size` is given, it receives the file's size as the open found it.
int OpenRegularFile(const char* host, int flags, int mode = 0644, std::uint64_t* size = nullptr);

// The whole content of a regular file of at most `limit` bytes; nullopt when it is missing,
// not a regular file, larger than `limit` or unreadable.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& host, std::size_t limit);

}  // namespace platform::kernel
