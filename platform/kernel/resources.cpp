#include "kernel/resources.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace platform {
namespace {

struct Registry {
    std::mutex mutex;
    std::deque<ResourceModule> modules;  // a deque keeps addresses, which are the handles
};

Registry& TheRegistry() {
    static auto* const registry = new Registry;  // never destroyed: threads may use it during exit
    return *registry;
}

HINSTANCE HandleOf(const ResourceModule& module) {
    return reinterpret_cast<HINSTANCE>(const_cast<ResourceModule*>(&module));
}

}  // namespace

HINSTANCE RegisterResourceModule(const ResourceModule& module) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return HandleOf(registry.modules.emplace_back(module));
}

HINSTANCE MainResourceModule() {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    if (registry.modules.empty()) {
        registry.modules.emplace_back();
    }
    return HandleOf(registry.modules.front());
}

const ResourceModule* FindResourceModule(HINSTANCE instance) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = std::find_if(registry.modules.begin(), registry.modules.end(),
                                    [instance](const auto& m) { return HandleOf(m) == instance; });
    return found == registry.modules.end() ? nullptr : &*found;
}

}  // namespace platform
