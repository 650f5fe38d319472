#include "kernel/kernel_objects.h"

#include <mutex>
#include <unordered_map>

#include "win32/kernel.h"

namespace platform::kernel {
namespace {

struct HandleTable {
    std::mutex mutex;
    std::uintptr_t next = 4;  // multiples of 4, like real handles; 0 and -1 never occur
    std::unordered_map<std::uintptr_t, std::shared_ptr<KernelObject>> objects;
};

HandleTable& TheTable() {
    static auto* const table = new HandleTable;  // never destroyed: threads may use it during exit
    return *table;
}

std::uintptr_t Key(HANDLE handle) {
    return reinterpret_cast<std::uintptr_t>(handle);
}

}  // namespace

void FailInvalidHandle() {
    SetLastError(ERROR_INVALID_HANDLE);
}

HANDLE AddObject(std::shared_ptr<KernelObject> object) {
    HandleTable& table = TheTable();
    std::lock_guard lock(table.mutex);
    const std::uintptr_t key = table.next;
    table.next += 4;
    table.objects.emplace(key, std::move(object));
    return reinterpret_cast<HANDLE>(key);
}

std::shared_ptr<KernelObject> FindObject(HANDLE handle) {
    HandleTable& table = TheTable();
    std::lock_guard lock(table.mutex);
    const auto found = table.objects.find(Key(handle));
    if (found == table.objects.end()) {
        FailInvalidHandle();
        return nullptr;
    }
    return found->second;
}

bool RemoveObject(HANDLE handle) {
    std::shared_ptr<KernelObject> removed;  // destroyed after the table is unlocked
    HandleTable& table = TheTable();
    std::lock_guard lock(table.mutex);
    const auto found = table.objects.find(Key(handle));
    if (found == table.objects.end()) {
        FailInvalidHandle();
        return false;
    }
    removed = std::move(found->second);
    table.objects.erase(found);
    return true;
}

}  // namespace platform::kernel

BOOL CloseHandle(HANDLE hObject) {
    return platform::kernel::RemoveObject(hObject) ? TRUE : FALSE;
}
