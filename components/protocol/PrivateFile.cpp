#include "PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "ProgramFolder.h"
#include "platform/device_paths.h"
#include "platform/regular_file.h"

namespace protocol {

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

std::optional<std::filesystem::path> HostPathOf(std::u16string_view name) {
    const CString folder = GetProgramFolder();
    if (folder.GetLength() == 0) {
        return std::nullopt;
    }
    return platform::device::ToHostPath((folder + CString(std::u16string(name))).Str());
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(fd, content.data(), content.size());
        if (written <= 0) {
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadPrivateFile(std::u16string_view name, std::size_t maxBytes) {
    const auto path = HostPathOf(name);
    if (!path) {
        return std::nullopt;
    }
    return platform::kernel::ReadRegularFile(*path, maxBytes);
}

bool WritePrivateFile(std::u16string_view name, std::string_view content) {
    const auto path = HostPathOf(name);
    if (!path) {
        return false;
    }
    std::filesystem::path temporary = *path;
    temporary += ".new";
    // Failures are answered by the result, never by an exception out of the library.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    const int fd =
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly);
    if (fd < 0) {
        return false;
    }
    // The mode of a new file is also cut by the umask; owner-only must hold whatever it is.
    const bool written = fchmod(fd, kOwnerOnly) == 0 && WriteAll(fd, content) && fsync(fd) == 0;
    close(fd);
    if (!written || std::rename(temporary.c_str(), path->c_str()) != 0) {
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

void RemovePrivateFile(std::u16string_view name) {
    if (const auto path = HostPathOf(name)) {
        std::error_code error;
        std::filesystem::remove(*path, error);
    }
}

}  // namespace protocol
