// Every handle the runtime gives out (kernel objects, windows, GDI objects, menus, image
// lists, Internet handles, resource modules) is a number from one counter, kept in the table
// of its kind. A number is never given out twice, so a stale or bogus handle finds nothing
// instead of freed memory or a newer object, and a handle of one kind never passes for a
// handle of another.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace platform {

// The next handle value: a multiple of 4 (the low bits stay free for flags such as
// SetForegroundWindow's), well above the small numbers tests use as bogus handles.
std::uintptr_t NewHandleValue();

// The live objects of one kind, keyed by their handles. Safe to use from any thread.
template <class Kind>
class HandleTable {
  public:
    // The process's table of this kind; never destroyed, since threads may use it during exit.
    static HandleTable& Of() {
        static auto* const table = new HandleTable;
        return *table;
    }

    template <class Handle = void*>
    Handle Add(std::shared_ptr<Kind> object) {
        const std::uintptr_t value = NewHandleValue();
        std::lock_guard lock(mutex_);
        objects_.emplace(value, std::move(object));
        return reinterpret_cast<Handle>(value);
    }

    // nullptr when `handle` is not a live handle of this kind.
    std::shared_ptr<Kind> Find(const void* handle) const {
        std::lock_guard lock(mutex_);
        const auto found = objects_.find(Value(handle));
        return found == objects_.end() ? nullptr : found->second;
    }

    // The object, without the table's lock or a share in it (nullptr when `handle` is not
    // live), for kinds looked up often whose every Add and Remove happens under a lock of the
    // caller's own: only with that lock held, and the object stays valid only while it is.
    Kind* Peek(const void* handle) const {
        const auto found = objects_.find(Value(handle));
        return found == objects_.end() ? nullptr : found->second.get();
    }

    // The object taken out of the table (nullptr when `handle` was not live); it is destroyed
    // when the caller lets it go, after the table is unlocked.
    std::shared_ptr<Kind> Remove(const void* handle) {
        return RemoveIf(handle, [](const Kind&) { return true; });
    }

    // Remove, of an object that `accept` takes (nullptr, and the object stays, when it does
    // not): a look and a removal in one, so that no other thread comes between them.
    template <class Accept>
    std::shared_ptr<Kind> RemoveIf(const void* handle, Accept accept) {
        std::lock_guard lock(mutex_);
        const auto found = objects_.find(Value(handle));
        if (found == objects_.end() || !accept(*found->second)) {
            return nullptr;
        }
        std::shared_ptr<Kind> removed = std::move(found->second);
        objects_.erase(found);
        return removed;
    }

    // Calls `visit` with every live object. `visit` may look handles of this kind up, but
    // must not add or remove any.
    template <class Visit>
    void ForEach(Visit visit) const {
        std::lock_guard lock(mutex_);
        for (const auto& [value, object] : objects_) {
            visit(*object);
        }
    }

    // True when `predicate` holds for some live object; the same rule as for ForEach.
    template <class Predicate>
    bool AnyOf(Predicate predicate) const {
        std::lock_guard lock(mutex_);
        for (const auto& [value, object] : objects_) {
            if (predicate(*object)) {
                return true;
            }
        }
        return false;
    }

  private:
    HandleTable() = default;
    static std::uintptr_t Value(const void* handle) {
        return reinterpret_cast<std::uintptr_t>(handle);
    }

    mutable std::recursive_mutex mutex_;
    std::unordered_map<std::uintptr_t, std::shared_ptr<Kind>> objects_;
};

}  // namespace platform
