/*
 * Looks up custom binary resource data in a module, keyed first by type and then by name, where a
 * number n is written as the string "#n".
 */
#include "resource_data.h"

#include <string>

#include "kernel/resources.h"
#include "win32/kernel.h"

namespace platform::menu {

namespace {

// For example, id 240 becomes u"#240".
std::u16string NumericKey(UINT id) {
    std::u16string key = u"#";
    for (char ch : std::to_string(id)) {
        key.push_back(static_cast<char16_t>(ch));
    }
    return key;
}

}  // namespace

// A null instance means the program's own module. An integer name and the string "#n" reach the
// same entry. The result points into the module's map, or is null when anything is missing.
const std::vector<BYTE>* FindResourceData(HINSTANCE instance, UINT type, LPCWSTR name) {
    if (name == nullptr) {
        return nullptr;
    }
    const ResourceModule* module =
        FindResourceModule(instance != nullptr ? instance : GetModuleHandleW(nullptr));
    if (module == nullptr) {
        return nullptr;
    }
    auto byType = module->custom.find(NumericKey(type));
    if (byType == module->custom.end()) {
        return nullptr;
    }
    const std::u16string key =
        IS_INTRESOURCE(name) ? NumericKey(RESOURCE_ID(name)) : std::u16string(name);
    auto byName = byType->second.find(key);
    return byName == byType->second.end() ? nullptr : &byName->second;
}

}  // namespace platform::menu
