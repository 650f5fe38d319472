#include "kernel/file_attributes.h"

#include <unistd.h>

#include "kernel/file_time.h"

namespace platform::kernel {

DWORD AttributesOf(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) {
        return FILE_ATTRIBUTE_DIRECTORY;
    }
    return (info.st_mode & S_IWUSR) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

FILETIME ModificationTimeOf(const struct stat& info) {
    const std::int64_t unixMs =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    return FileTimeFromUnixMs(unixMs);
}

}  // namespace platform::kernel
