/*
 * Maps the first size bytes of a file read-only and privately, and unmaps them in the destructor.
 * The descriptor is closed right after mmap, since the mapping stays valid without it. A zero
 * size, or a failed open or mmap, leaves Bytes null.
 */
#include "gdi/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform::gdi {

MappedFile::MappedFile(const std::filesystem::path& file, std::size_t size) : size_(size) {
    if (size == 0) {
        return;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        // MAP_FAILED is turned into nullptr, so the destructor and callers test only for null.
        void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        bytes_ = bytes == MAP_FAILED ? nullptr : bytes;
        ::close(fd);
    }
}

MappedFile::~MappedFile() {
    if (bytes_ != nullptr) {
        ::munmap(bytes_, size_);
    }
}

}  // namespace platform::gdi
