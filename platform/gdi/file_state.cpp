/*
 * Builds the state text from stat: device, inode, size and modification time down to the
 * nanosecond, separated by spaces. A failed stat gives an empty string.
 */
#include "gdi/file_state.h"

#include <sys/stat.h>

namespace platform::gdi {

std::string FileStateOf(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        return {};
    }
    return std::to_string(status.st_dev) + ' ' + std::to_string(status.st_ino) + ' ' +
           std::to_string(status.st_size) + ' ' + std::to_string(status.st_mtim.tv_sec) + ' ' +
           std::to_string(status.st_mtim.tv_nsec);
}

}  // namespace platform::gdi
