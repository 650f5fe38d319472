#include "gdi/gdi_object.h"

#include <mutex>
#include <unordered_map>

namespace platform::gdi {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<const void*, std::shared_ptr<GdiObject>> objects;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void* Register(std::shared_ptr<GdiObject> object) {
    void* handle = object.get();
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.objects[handle] = std::move(object);
    return handle;
}

bool Unregister(void* handle) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.objects.erase(handle) == 1;
}

std::shared_ptr<GdiObject> FindObject(const void* handle) {
    if (handle == nullptr) {
        return nullptr;
    }
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.objects.find(handle);
    return found == registry.objects.end() ? nullptr : found->second;
}

}  // namespace platform::gdi
