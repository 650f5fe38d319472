#include "inet/internet_handles.h"

#include <map>
#include <mutex>

#include "win32/kernel.h"

namespace platform::inet {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<HINTERNET, std::shared_ptr<InternetObject>> objects;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Timeouts& DefaultTimeouts() {
    static Timeouts timeouts;
    return timeouts;
}

HINTERNET RegisterHandle(std::shared_ptr<InternetObject> object) {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    const HINTERNET handle = object.get();
    registry.objects.emplace(handle, std::move(object));
    return handle;
}

std::shared_ptr<InternetObject> FindAnyHandle(HINTERNET handle) {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.objects.find(handle);
    if (found == registry.objects.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return found->second;
}

std::shared_ptr<InternetObject> FindHandle(HINTERNET handle, InternetObject::Kind kind) {
    auto object = FindAnyHandle(handle);
    if (object && object->kind != kind) {
        SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
        return nullptr;
    }
    return object;
}

bool UnregisterHandle(HINTERNET handle) {
    auto& registry = GetRegistry();
    std::shared_ptr<InternetObject> closing;
    std::lock_guard lock(registry.mutex);
    const auto found = registry.objects.find(handle);
    if (found == registry.objects.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    closing = std::move(found->second);
    registry.objects.erase(found);
    return true;
}

}  // namespace platform::inet
