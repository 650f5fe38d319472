/*
 * Registers resource modules in a handle table and remembers which one is the main module.
 * Registration and the lazy creation of an empty main module take the same mutex, so the main
 * handle is set exactly once: by the first RegisterResourceModule, or by MainResourceModule when
 * nothing was registered yet. Lookups go to the table directly, without that lock.
 */
#include "platform/resources.h"

#include <memory>
#include <mutex>

#include "kernel/handle_table.h"

namespace platform {
namespace {

// Modules are never unregistered, so what FindResourceModule returns stays valid.
HandleTable<ResourceModule>& Modules() {
    return HandleTable<ResourceModule>::Of();
}

struct MainModule {
    std::mutex mutex;
    HINSTANCE handle = nullptr;
};

MainModule& TheMainModule() {
    static auto* const main = new MainModule;  // never destroyed: threads may use it during exit
    return *main;
}

}  // namespace

HINSTANCE RegisterResourceModule(const ResourceModule& module) {
    MainModule& main = TheMainModule();
    std::lock_guard lock(main.mutex);
    // The module is copied into a newly made shared object, so the caller's copy may go away
    // afterwards.
    const auto handle = Modules().Add<HINSTANCE>(std::make_shared<ResourceModule>(module));
    // Only the first registration becomes main; later ones just get their own handles.
    if (main.handle == nullptr) {
        main.handle = handle;
    }
    return handle;
}

HINSTANCE MainResourceModule() {
    MainModule& main = TheMainModule();
    std::lock_guard lock(main.mutex);
    if (main.handle == nullptr) {
        // When asked before anything was registered, an empty module is made main, and a later
        // registration does not displace it.
        main.handle = Modules().Add<HINSTANCE>(std::make_shared<ResourceModule>());
    }
    return main.handle;
}

const ResourceModule* FindResourceModule(HINSTANCE instance) {
    return Modules().Find(instance).get();
}

}  // namespace platform
