/*
 * Keeps kernel objects in the process's handle table of KernelObject and sets ERROR_INVALID_HANDLE
 * whenever a handle is not live; CloseHandle only takes the object out of that table.
 */
#include "kernel/kernel_objects.h"

#include "kernel/handle_table.h"
#include "win32/kernel.h"

namespace platform::kernel {
namespace {

HandleTable<KernelObject>& Table() {
    return HandleTable<KernelObject>::Of();
}

}  // namespace

void FailInvalidHandle() {
    SetLastError(ERROR_INVALID_HANDLE);
}

HANDLE AddObject(std::shared_ptr<KernelObject> object) {
    return Table().Add<HANDLE>(std::move(object));
}

std::shared_ptr<KernelObject> FindObject(HANDLE handle) {
    auto object = Table().Find(handle);
    if (!object) {
        FailInvalidHandle();
    }
    return object;
}

bool RemoveObject(HANDLE handle) {
    // The table's share of the object is dropped when the returned pointer goes at the end of this
    // statement; holders from FindObject keep it alive.
    if (!Table().Remove(handle)) {
        FailInvalidHandle();
        return false;
    }
    return true;
}

}  // namespace platform::kernel

BOOL CloseHandle(HANDLE hObject) {
    return platform::kernel::RemoveObject(hObject) ? TRUE : FALSE;
}
