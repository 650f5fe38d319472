/*
 * Keeps one process-wide multimap from host path to the access and share modes of each open,
 * guarded by one mutex. Register checks a new open against every entry for the same path and
 * inserts it only when each pair is compatible both ways. The returned SharedOpen holds the
 * inserted iterator and erases that entry in its destructor. MayDeleteOrRename reads the same
 * entries under the same lock.
 */
#include "kernel/open_files.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "win32/kernel.h"

namespace platform::kernel {
namespace {

struct Registry {
    std::mutex mutex;
    SharedOpen::Opens opens;
};

Registry& TheRegistry() {
    static auto* const registry = new Registry;  // never destroyed: threads may use it during exit
    return *registry;
}

using Modes = SharedOpen::Modes;

// Each open's share mode must cover the other's access. For example, a reader sharing only
// FILE_SHARE_READ and a writer sharing FILE_SHARE_READ do not fit, because the reader does not
// share write. Share 0 on either side refuses at once.
bool Compatible(const Modes& a, const Modes& b) {
    if (a.share == 0 || b.share == 0) {
        return false;
    }
    const auto allows = [](const Modes& holder, const Modes& other) {
        return (!(other.access & GENERIC_READ) || (holder.share & FILE_SHARE_READ)) &&
               (!(other.access & GENERIC_WRITE) || (holder.share & FILE_SHARE_WRITE));
    };
    return allows(a, b) && allows(b, a);
}

}  // namespace

std::optional<SharedOpen> SharedOpen::Register(std::string host, DWORD access, DWORD share) {
    Registry& registry = TheRegistry();
    const Modes candidate{access, share};
    std::lock_guard lock(registry.mutex);
    // The range is empty when nothing of this path is open, and all_of then gives true, so the
    // first open always registers.
    const auto [first, last] = registry.opens.equal_range(host);
    const bool fits = std::all_of(first, last, [&](const Opens::value_type& open) {
        return Compatible(open.second, candidate);
    });
    if (!fits) {
        return std::nullopt;
    }
    // Hinting at the range's end places the new entry after those already there for the path. A
    // multimap iterator stays valid until its own entry is erased, which is what lets the
    // destructor erase by iterator.
    return SharedOpen(registry.opens.emplace_hint(last, std::move(host), candidate));
}

// The source's entry becomes nullopt so that its destructor leaves alone the entry this object now
// owns.
SharedOpen::SharedOpen(SharedOpen&& other) noexcept
    : entry_(std::exchange(other.entry_, std::nullopt)) {}

SharedOpen::~SharedOpen() {
    if (!entry_) {
        return;
    }
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.opens.erase(*entry_);
}

// With no opens of the path the range is empty and the answer is true.
bool MayDeleteOrRename(std::string_view host) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto [first, last] = registry.opens.equal_range(host);
    return std::all_of(first, last, [](const SharedOpen::Opens::value_type& open) {
        return (open.second.share & FILE_SHARE_DELETE) != 0;
    });
}

}  // namespace platform::kernel
