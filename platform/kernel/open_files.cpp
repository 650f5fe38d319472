#include "kernel/open_files.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "win32/kernel.h"

namespace platform::kernel {
namespace {

struct Open {
    std::uint64_t id;
    DWORD access;
    DWORD share;
};

struct Registry {
    std::mutex mutex;
    std::uint64_t nextId = 1;
    std::map<std::filesystem::path, std::vector<Open>> opens;
};

Registry& TheRegistry() {
    static auto* const registry = new Registry;  // never destroyed: threads may use it during exit
    return *registry;
}

bool Compatible(const Open& a, const Open& b) {
    if (a.share == 0 || b.share == 0) {
        return false;
    }
    const auto allows = [](const Open& holder, const Open& other) {
        return (!(other.access & GENERIC_READ) || (holder.share & FILE_SHARE_READ)) &&
               (!(other.access & GENERIC_WRITE) || (holder.share & FILE_SHARE_WRITE));
    };
    return allows(a, b) && allows(b, a);
}

}  // namespace

std::optional<SharedOpen> SharedOpen::Register(const std::filesystem::path& host, DWORD access,
                                               DWORD share) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto& opens = registry.opens[host];
    const Open candidate{registry.nextId, access, share};
    const bool fits = std::all_of(opens.begin(), opens.end(),
                                  [&](const Open& open) { return Compatible(open, candidate); });
    if (!fits) {
        if (opens.empty()) {
            registry.opens.erase(host);
        }
        return std::nullopt;
    }
    opens.push_back(candidate);
    ++registry.nextId;
    return SharedOpen(host, candidate.id);
}

SharedOpen::SharedOpen(std::filesystem::path host, std::uint64_t id)
    : host_(std::move(host)), id_(id) {}

SharedOpen::SharedOpen(SharedOpen&& other) noexcept
    : host_(std::move(other.host_)), id_(std::exchange(other.id_, 0)) {}

SharedOpen::~SharedOpen() {
    if (id_ == 0) {
        return;
    }
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto& opens = registry.opens[host_];
    std::erase_if(opens, [this](const Open& open) { return open.id == id_; });
    if (opens.empty()) {
        registry.opens.erase(host_);
    }
}

bool MayDeleteOrRename(const std::filesystem::path& host) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.opens.find(host);
    return found == registry.opens.end() ||
           std::all_of(found->second.begin(), found->second.end(),
                       [](const Open& open) { return (open.share & FILE_SHARE_DELETE) != 0; });
}

}  // namespace platform::kernel
