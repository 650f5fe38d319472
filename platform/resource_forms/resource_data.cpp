/*
 * Stores and looks up custom binary resource data in a module, keyed by type and then by name,
 * where a number n is written as the string "#n". An integer name and the string "#n" therefore
 * reach the same entry. Adding data for a type and id already present replaces it.
 */
#include "platform/resource_data.h"

#include <string>

#include "platform/resources.h"
#include "win32/kernel.h"

namespace platform::menu {

std::u16string NumericResourceKey(UINT id) {
    std::u16string key = u"#";
    for (char ch : std::to_string(id)) {
        key.push_back(static_cast<char16_t>(ch));
    }
    return key;
}

void AddResourceData(ResourceModule& module, UINT type, UINT id, std::vector<BYTE> data) {
    module.custom[NumericResourceKey(type)][NumericResourceKey(id)] = std::move(data);
}

// A null instance means the program's own module. The result points into the module's map, or is
// null when the name, module, type or name entry is missing.
const std::vector<BYTE>* FindResourceData(HINSTANCE instance, UINT type, LPCWSTR name) {
    if (name == nullptr) {
        return nullptr;
    }
    const ResourceModule* module =
        FindResourceModule(instance != nullptr ? instance : GetModuleHandleW(nullptr));
    if (module == nullptr) {
        return nullptr;
    }
    auto byType = module->custom.find(NumericResourceKey(type));
    if (byType == module->custom.end()) {
        return nullptr;
    }
    const std::u16string key =
        IS_INTRESOURCE(name) ? NumericResourceKey(RESOURCE_ID(name)) : std::u16string(name);
    auto byName = byType->second.find(key);
    return byName == byType->second.end() ? nullptr : &byName->second;
}

}  // namespace platform::menu
