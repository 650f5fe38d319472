#include "platform/device_paths.h"

#include <sys/stat.h>

#include <mutex>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "kernel/case_fold.h"
#include "kernel/kept_paths.h"
#include "platform/utf.h"

namespace platform::device {
namespace {

namespace fs = std::filesystem;

fs::path& RootStorage() {
    static auto* const root = new fs::path;  // never destroyed: threads may use it during exit
    return *root;
}

// Resolving a path asks the host about each of its components (names are matched
// regardless of case), and the program opens the same few files over and over. Resolved
// paths are kept by their device path and used while they still name something; a path
// whose entry was renamed or removed is resolved afresh. Paths that name nothing yet (a
// file about to be created) are not kept.
struct ResolvedPaths {
    static constexpr std::size_t kMaxEntries = 1024;
    std::mutex mutex;
    std::unordered_map<std::u16string, fs::path> byDevicePath;
};

ResolvedPaths& Resolved() {
    static auto* const resolved = new ResolvedPaths;  // never destroyed, like the root
    return *resolved;
}

bool Names(const fs::path& host) {
    struct stat info {};
    return ::lstat(host.c_str(), &info) == 0;
}

bool IsSeparator(char16_t c) {
    return c == u'\\' || c == u'/';
}

// Characters no device file name may hold; ':' would name a drive or a stream.
bool IsAllowedInName(char16_t c) {
    return c >= 0x20 && std::u16string_view(u":<>\"|?*").find(c) == std::u16string_view::npos;
}

// Splits into components, resolving "." and ".."; nullopt when the path leaves the root
// or holds a forbidden character.
std::optional<std::vector<std::u16string>> Components(std::u16string_view path) {
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        return std::nullopt;
    }
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !IsSeparator(path[end])) {
            ++end;
        }
        const std::u16string_view part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == u".") {
            continue;
        }
        if (part == u"..") {
            if (parts.empty()) {
                return std::nullopt;
            }
            parts.pop_back();
            continue;
        }
        for (char16_t c : part) {
            if (!IsAllowedInName(c)) {
                return std::nullopt;
            }
        }
        parts.emplace_back(part);
    }
    return parts;
}

// The existing entry of `folder` whose name equals `name` apart from case, else the
// name as given.
fs::path ResolveComponent(const fs::path& folder, const std::u16string& name) {
    fs::path exact = folder / ToUtf8(name);
    std::error_code error;
    if (fs::exists(fs::symlink_status(exact, error)) || !fs::is_directory(folder, error)) {
        return exact;
    }
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (kernel::CompareNoCase(ToUtf16(entry.path().filename().string()), name) == 0) {
            return entry.path();
        }
    }
    return exact;
}

}  // namespace

void SetRoot(const std::filesystem::path& host) {
    fs::path root = fs::absolute(host).lexically_normal();
    if (!root.has_filename()) {
        root = root.parent_path();
    }
    std::error_code error;
    fs::create_directories(root, error);
    std::lock_guard lock(Resolved().mutex);
    RootStorage() = root;
    Resolved().byDevicePath.clear();
}

const std::filesystem::path& Root() {
    return RootStorage();
}

namespace {

enum class KeptUse { Checked, AsKept };

// The kept mapping of `devicePath` (checked first that it still names something, unless
// the caller finds that out itself), else a fresh one, kept when it names something.
std::optional<fs::path> Map(std::u16string_view devicePath, KeptUse use) {
    ResolvedPaths& resolved = Resolved();
    std::u16string key(devicePath);
    fs::path root;
    {
        std::lock_guard lock(resolved.mutex);
        const auto found = resolved.byDevicePath.find(key);
        if (found != resolved.byDevicePath.end() &&
            (use == KeptUse::AsKept || Names(found->second))) {
            return found->second;
        }
        root = Root();
    }
    if (root.empty()) {
        return std::nullopt;
    }
    const auto parts = Components(devicePath);
    if (!parts) {
        return std::nullopt;
    }
    fs::path host = root;
    for (const auto& part : *parts) {
        host = ResolveComponent(host, part);
    }
    if (Names(host)) {
        std::lock_guard lock(resolved.mutex);
        if (Root() == root) {
            if (resolved.byDevicePath.size() >= ResolvedPaths::kMaxEntries) {
                resolved.byDevicePath.clear();
            }
            resolved.byDevicePath.insert_or_assign(std::move(key), host);
        }
    }
    return host;
}

}  // namespace

std::optional<std::filesystem::path> ToHostPath(std::u16string_view devicePath) {
    return Map(devicePath, KeptUse::Checked);
}

std::optional<std::filesystem::path> ToHostPathAsKept(std::u16string_view devicePath) {
    return Map(devicePath, KeptUse::AsKept);
}

std::optional<std::filesystem::path> ToHostPathAfresh(std::u16string_view devicePath) {
    {
        std::lock_guard lock(Resolved().mutex);
        Resolved().byDevicePath.erase(std::u16string(devicePath));
    }
    return Map(devicePath, KeptUse::Checked);
}

}  // namespace platform::device
