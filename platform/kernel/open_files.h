// The files this process has open, with their access and share modes, so that opens,
// deletes and renames honour Win32 sharing within the process.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "win32/types.h"

namespace platform::kernel {

// One registered open; unregisters itself when destroyed.
class SharedOpen {
  public:
    struct Modes {
        DWORD access;
        DWORD share;
    };
    // Every registered open, by host path: an open's entry stays where it is until the open
    // is unregistered, so an open finds its own entry again without a search.
    using Opens = std::multimap<std::string, Modes, std::less<>>;

    // nullopt when an open of the same file conflicts (ERROR_SHARING_VIOLATION). Share
    // mode 0 on either side excludes every other open, whatever its access.
    static std::optional<SharedOpen> Register(std::string host, DWORD access, DWORD share);
    SharedOpen(SharedOpen&& other) noexcept;
    SharedOpen& operator=(SharedOpen&&) = delete;
    SharedOpen(const SharedOpen&) = delete;
    ~SharedOpen();

    // The host path the open was registered for.
    const std::string& Host() const { return (*entry_)->first; }

  private:
    explicit SharedOpen(Opens::iterator entry) : entry_(entry) {}
    std::optional<Opens::iterator> entry_;  // nullopt: moved from
};

// True when no open of `host` stands against deleting or renaming it (every open
// shares FILE_SHARE_DELETE).
bool MayDeleteOrRename(std::string_view host);

}  // namespace platform::kernel
