/*
 * Registers GDI objects in a single HandleTable of GdiObject and looks them up again, storing each
 * handle on its object. UnregisterOfKind removes a handle only when the object's kind matches.
 */
#include "gdi/gdi_object.h"

#include "kernel/handle_table.h"

namespace platform::gdi {
namespace {

HandleTable<GdiObject>& Objects() {
    return HandleTable<GdiObject>::Of();
}

}  // namespace

void* Register(std::shared_ptr<GdiObject> object) {
    // The reference is taken before the shared_ptr is moved into the table, so the handle can
    // still be stored on the object.
    GdiObject& registered = *object;
    registered.handle = Objects().Add(std::move(object));
    return registered.handle;
}

bool Unregister(void* handle) {
    return Objects().Remove(handle) != nullptr;
}

std::shared_ptr<GdiObject> UnregisterOfKind(void* handle, ObjectKind kind) {
    return Objects().RemoveIf(handle,
                              [kind](const GdiObject& object) { return object.kind == kind; });
}

std::shared_ptr<GdiObject> FindObject(const void* handle) {
    return Objects().Find(handle);
}

void* HandleOf(const std::shared_ptr<GdiObject>& object) {
    return object ? object->handle : nullptr;
}

}  // namespace platform::gdi
