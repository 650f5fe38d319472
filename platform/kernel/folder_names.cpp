#include "kernel/folder_names.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "kernel/open_folder.h"
#include "platform/no_case_key.h"
#include "platform/utf.h"

namespace platform::kernel {
namespace {

// The changes that add or remove a name, and those that end what a watch can tell.
constexpr std::uint32_t kAdded = IN_CREATE | IN_MOVED_TO;
constexpr std::uint32_t kRemoved = IN_DELETE | IN_MOVED_FROM;
constexpr std::uint32_t kWatchEnds = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;
// The program uses a handful of folders; past this many the kept names start afresh.
constexpr std::size_t kMaxFolders = 64;

std::u16string KeyOf(std::string_view hostName) {
    return NoCaseKey(ToUtf16(std::string(hostName)));
}

// A host folder may hold names that differ only in case; the first one read is the one found,
// as when the folder is read in full.
struct FolderNames {
    int watch = -1;
    FolderIdentity identity;
    std::unordered_map<std::u16string, std::vector<std::string>> byKey;

    void Add(std::string_view name) {
        auto& names = byKey[KeyOf(name)];
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.emplace_back(name);
        }
    }
    void Remove(std::string_view name) {
        const auto found = byKey.find(KeyOf(name));
        if (found == byKey.end()) {
            return;
        }
        std::erase(found->second, name);
        if (found->second.empty()) {
            byKey.erase(found);
        }
    }
};

// Calls `visit(name)` for the entries of `folder` until it returns true; false when the
// folder could not be read through.
template <typename Visit>
bool VisitNames(const std::string& folder, Visit visit) {
    const OpenFolder open(AT_FDCWD, folder.c_str());
    return open.IsOpen() &&
           open.ForEachEntry([&visit](const char* name, unsigned char) { return visit(name); });
}

std::optional<std::string> FirstNamedNoCase(const std::string& folder, std::u16string_view name) {
    const std::u16string key = NoCaseKey(name);
    std::optional<std::string> found;
    VisitNames(folder, [&](std::string_view entryName) {
        if (KeyOf(entryName) == key) {
            found.emplace(entryName);
        }
        return found.has_value();
    });
    return found;
}

class KeptFolderNames {
  public:
    std::optional<std::string> Find(const std::string& folder, FolderIdentity identity,
                                    std::u16string_view name) {
        std::lock_guard lock(mutex_);
        ApplyNotices();
        FolderNames* names = Kept(folder, identity);
        if (!names) {
            return FirstNamedNoCase(folder, name);
        }
        const auto found = names->byKey.find(NoCaseKey(name));
        if (found == names->byKey.end()) {
            return std::nullopt;
        }
        return found->second.front();
    }

  private:
    // The names of `folder`, read now if they are not kept; null when the host cannot watch
    // the folder, so that it is read on every call as before.
    FolderNames* Kept(const std::string& folder, FolderIdentity identity) {
        if (const auto found = byFolder_.find(folder); found != byFolder_.end()) {
            if (found->second.identity.device == identity.device &&
                found->second.identity.inode == identity.inode) {
                return &found->second;
            }
            Forget(found);
        }
        if (notices_ < 0) {
            return nullptr;
        }
        if (byFolder_.size() >= kMaxFolders) {
            while (!byFolder_.empty()) {
                Forget(byFolder_.begin());
            }
        }
        // Watched before it is read, so that no change falls between the two.
        const int watch = inotify_add_watch(notices_, folder.c_str(),
                                            kAdded | kRemoved | kWatchEnds | IN_ONLYDIR);
        if (watch < 0 || folderOfWatch_.contains(watch)) {
            return nullptr;
        }
        FolderNames names;
        names.watch = watch;
        names.identity = identity;
        const bool read = VisitNames(folder, [&names](std::string_view entryName) {
            names.Add(entryName);
            return false;
        });
        if (!read) {
            inotify_rm_watch(notices_, watch);
            return nullptr;
        }
        folderOfWatch_.emplace(watch, folder);
        return &byFolder_.insert_or_assign(folder, std::move(names)).first->second;
    }

    void Forget(std::unordered_map<std::string, FolderNames>::iterator kept) {
        inotify_rm_watch(notices_, kept->second.watch);
        folderOfWatch_.erase(kept->second.watch);
        byFolder_.erase(kept);
    }

    void ForgetAll() {
        while (!byFolder_.empty()) {
            Forget(byFolder_.begin());
        }
    }

    // Brings the kept names up to every change the host has told of so far.
    void ApplyNotices() {
        if (notices_ < 0) {
            return;
        }
        alignas(inotify_event) char buffer[16 * 1024];
        for (;;) {
            const ssize_t length = ::read(notices_, buffer, sizeof buffer);
            if (length <= 0) {
                return;
            }
            for (ssize_t at = 0; at < length;) {
                inotify_event event{};
                std::memcpy(&event, buffer + at, sizeof event);
                const char* name = buffer + at + sizeof event;
                at += static_cast<ssize_t>(sizeof event + event.len);
                Apply(event, event.len ? std::string_view(name) : std::string_view());
            }
        }
    }

    void Apply(const inotify_event& event, std::string_view name) {
        if (event.mask & IN_Q_OVERFLOW) {
            ForgetAll();
            return;
        }
        const auto watched = folderOfWatch_.find(event.wd);
        if (watched == folderOfWatch_.end()) {
            return;
        }
        const auto kept = byFolder_.find(watched->second);
        if (event.mask & kWatchEnds) {
            Forget(kept);
        } else if (event.mask & kAdded) {
            kept->second.Add(name);
        } else if (event.mask & kRemoved) {
            kept->second.Remove(name);
        }
    }

    std::mutex mutex_;
    int notices_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    std::unordered_map<std::string, FolderNames> byFolder_;
    std::unordered_map<int, std::string> folderOfWatch_;
};

}  // namespace

std::optional<std::string> EntryNamedNoCase(const std::string& folder, FolderIdentity identity,
                                            std::u16string_view name) {
    static auto* const kept =
        new KeptFolderNames;  // never destroyed: threads may use it during exit
    return kept->Find(folder, identity, name);
}

}  // namespace platform::kernel
