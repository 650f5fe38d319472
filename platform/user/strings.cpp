// LoadStringW: the string table of a registered resource module.
#include <algorithm>

#include "platform/resources.h"
#include "win32/kernel.h"
#include "win32/user.h"

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax) {
    if (!buffer || bufferMax < 0) {
        return 0;
    }
    const platform::ResourceModule* module =
        platform::FindResourceModule(instance ? instance : GetModuleHandleW(nullptr));
    const std::u16string* text = nullptr;
    if (module) {
        auto it = module->strings.find(id);
        if (it != module->strings.end()) {
            text = &it->second;
        }
    }
    if (bufferMax == 0) {
        // The caller receives a pointer to the stored string itself.
        *reinterpret_cast<LPCWSTR*>(buffer) = text ? text->c_str() : nullptr;
        return text ? static_cast<int>(text->size()) : 0;
    }
    const int count = text ? std::min(static_cast<int>(text->size()), bufferMax - 1) : 0;
    if (text) {
        std::copy_n(text->begin(), count, buffer);
    }
    buffer[count] = 0;
    return count;
}
