/*
 * Keeps every live Internet object in one process-wide handle table and maps HINTERNET values to
 * them. Each lookup or removal that fails sets the thread's last error before returning.
 */
#include "inet/internet_handles.h"

#include "kernel/handle_table.h"
#include "win32/kernel.h"

namespace platform::inet {

namespace {

HandleTable<InternetObject>& Objects() {
    return HandleTable<InternetObject>::Of();
}

}  // namespace

Timeouts& DefaultTimeouts() {
    static Timeouts timeouts;
    return timeouts;
}

HINTERNET RegisterHandle(std::shared_ptr<InternetObject> object) {
    return Objects().Add<HINTERNET>(std::move(object));
}

std::shared_ptr<InternetObject> FindAnyHandle(HINTERNET handle) {
    auto object = Objects().Find(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return object;
}

// A live handle of the wrong kind turns the result into null with
// ERROR_INTERNET_INCORRECT_HANDLE_TYPE, while a value that is not live at all keeps the
// ERROR_INVALID_HANDLE set by FindAnyHandle.
std::shared_ptr<InternetObject> FindHandle(HINTERNET handle, InternetObject::Kind kind) {
    auto object = FindAnyHandle(handle);
    if (object && object->kind != kind) {
        SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
        return nullptr;
    }
    return object;
}

bool UnregisterHandle(HINTERNET handle) {
    if (!Objects().Remove(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    return true;
}

}  // namespace platform::inet
