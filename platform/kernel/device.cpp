#include "platform/device_paths.h"

#include <sys/stat.h>

#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "kernel/folder_names.h"
#include "kernel/kept_paths.h"
#include "platform/utf.h"

namespace platform::device {
namespace {

namespace fs = std::filesystem;

fs::path& RootStorage() {
    static auto* const root = new fs::path;  // never destroyed: threads may use it during exit
    return *root;
}

// Kept paths are looked up by a view of the caller's path, without copying it into a key.
struct DevicePathHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view path) const {
        return std::hash<std::u16string_view>{}(path);
    }
};

// Compares the paths as bytes: the character-by-character compare of char16_t strings costs
// more than the rest of a look-up.
struct SameDevicePath {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const {
        return a.size() == b.size() &&
               std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
    }
};

// Resolving a path asks the host about each of its components (names are matched
// regardless of case), and the program opens the same few files over and over. Resolved
// paths are kept by their device path, as host strings, and used while they still name
// something; a path whose entry was renamed or removed is resolved afresh. Paths that name
// nothing yet (a file about to be created) are not kept. A history per contact makes many
// more paths, each opened now and then: a few hundred are kept (about 230 bytes each), and
// past that they start afresh, so that a long roster does not grow the memory with them.
struct ResolvedPaths {
    static constexpr std::size_t kMaxEntries = 256;
    std::mutex mutex;
    std::string root;  // the root as a host string, the start of every resolution
    std::unordered_map<std::u16string, std::string, DevicePathHash, SameDevicePath> byDevicePath;
};

ResolvedPaths& Resolved() {
    static auto* const resolved = new ResolvedPaths;  // never destroyed, like the root
    return *resolved;
}

bool Names(const std::string& host) {
    struct stat info {};
    return ::lstat(host.c_str(), &info) == 0;
}

std::string Joined(const std::string& folder, std::string_view name) {
    std::string joined;
    joined.reserve(folder.size() + 1 + name.size());
    joined += folder;
    if (joined.empty() || joined.back() != '/') {
        joined += '/';
    }
    joined += name;
    return joined;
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
std::string ResolveComponent(const std::string& folder, const std::u16string& name) {
    std::string exact = Joined(folder, ToUtf8(name));
    if (Names(exact)) {
        return exact;
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return exact;
    }
    const auto entry =
        kernel::EntryNamedNoCase(folder, kernel::FolderIdentity{info.st_dev, info.st_ino}, name);
    return entry ? Joined(folder, *entry) : exact;
}

// The kept mapping of `devicePath` (checked first that it still names something, unless
// the caller finds that out itself), else a fresh one, kept when it names something.
std::optional<std::string> Map(std::u16string_view devicePath, KeptPath kept) {
    ResolvedPaths& resolved = Resolved();
    std::string root;
    {
        std::lock_guard lock(resolved.mutex);
        const auto found = resolved.byDevicePath.find(devicePath);
        if (found != resolved.byDevicePath.end() &&
            (kept == KeptPath::AsKept || Names(found->second))) {
            return found->second;
        }
        root = resolved.root;
    }
    if (root.empty()) {
        return std::nullopt;
    }
    const auto parts = Components(devicePath);
    if (!parts) {
        return std::nullopt;
    }
    std::string host = root;
    for (const auto& part : *parts) {
        host = ResolveComponent(host, part);
    }
    if (Names(host)) {
        std::lock_guard lock(resolved.mutex);
        if (resolved.root == root) {
            if (resolved.byDevicePath.size() >= ResolvedPaths::kMaxEntries) {
                resolved.byDevicePath.clear();
            }
            resolved.byDevicePath.insert_or_assign(std::u16string(devicePath), host);
        }
    }
    return host;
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
    Resolved().root = root.native();
    Resolved().byDevicePath.clear();
}

const std::filesystem::path& Root() {
    return RootStorage();
}

std::optional<std::filesystem::path> ToHostPath(std::u16string_view devicePath) {
    auto host = Map(devicePath, KeptPath::Checked);
    if (!host) {
        return std::nullopt;
    }
    return fs::path(std::move(*host));
}

std::optional<std::string> HostPathOf(std::u16string_view devicePath, KeptPath kept) {
    return Map(devicePath, kept);
}

std::optional<std::string> RemappedHostPath(std::u16string_view devicePath, std::string_view kept) {
    {
        ResolvedPaths& resolved = Resolved();
        std::lock_guard lock(resolved.mutex);
        if (const auto found = resolved.byDevicePath.find(devicePath);
            found != resolved.byDevicePath.end()) {
            resolved.byDevicePath.erase(found);
        }
    }
    auto fresh = Map(devicePath, KeptPath::Checked);
    if (!fresh || *fresh == kept) {
        return std::nullopt;
    }
    return fresh;
}

}  // namespace platform::device
