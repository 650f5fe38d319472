// The program's resources (strings, icons, bitmaps, custom data), registered at start-up
// and found by instance handle and id as on the device.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "win32/types.h"

namespace platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // 0xAARRGGBB, rows top to bottom
};

struct ResourceModule {
    std::map<UINT, std::u16string> strings;
    std::map<UINT, std::vector<Image>> iconGroups;  // one Image per size (16, 32, ...)
    std::map<UINT, Image> bitmaps;
    // type -> name -> data; a numeric name or type is keyed as u"#<decimal id>"
    std::map<std::u16string, std::map<std::u16string, std::vector<BYTE>>> custom;
};

// Keeps a copy for the life of the process. The first module registered is the
// program's own (GetModuleHandleW(nullptr)).
HINSTANCE RegisterResourceModule(const ResourceModule& module);
// The program's own module: the first one registered (an empty module is registered
// when there is none yet).
HINSTANCE MainResourceModule();
// nullptr when `instance` was not registered.
const ResourceModule* FindResourceModule(HINSTANCE instance);

}  // namespace platform
