// A file's bytes mapped for reading.
#pragma once

#include <cstddef>
#include <filesystem>

namespace platform::gdi {

class MappedFile {
  public:
    // Maps the first `size` bytes of `file`; empty when it cannot.
    MappedFile(const std::filesystem::path& file, std::size_t size);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const void* Bytes() const { return bytes_; }  // nullptr when empty
    std::size_t Size() const { return size_; }

  private:
    void* bytes_ = nullptr;
    std::size_t size_;
};

}  // namespace platform::gdi
