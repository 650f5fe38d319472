// The files this process has open, with their access and share modes, so that opens,
// deletes and renames honour Win32 sharing within the process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "win32/types.h"

namespace platform::kernel {

// One registered open; unregisters itself when destroyed.
class SharedOpen {
  public:
    // nullopt when an open of the same file conflicts (ERROR_SHARING_VIOLATION). Share
    // mode 0 on either side excludes every other open, whatever its access.
    static std::optional<SharedOpen> Register(const std::filesystem::path& host, DWORD access,
                                              DWORD share);
    SharedOpen(SharedOpen&& other) noexcept;
    SharedOpen& operator=(SharedOpen&&) = delete;
    SharedOpen(const SharedOpen&) = delete;
    ~SharedOpen();

  private:
    SharedOpen(std::filesystem::path host, std::uint64_t id);
    std::filesystem::path host_;
    std::uint64_t id_ = 0;  // 0: moved from
};

// True when no open of `host` stands against deleting or renaming it (every open
// shares FILE_SHARE_DELETE).
bool MayDeleteOrRename(const std::filesystem::path& host);

}  // namespace platform::kernel
