// The binary resources kept as custom data (menus, dialog templates, menu-bar records),
// keyed as on the device by numeric type and numeric or string name.
#pragma once

#include <string>
#include <vector>

#include "platform/resources.h"
#include "win32/types.h"

namespace platform::menu {

constexpr UINT kMenuResourceType = 4;     // RT_MENU
constexpr UINT kDialogResourceType = 5;   // RT_DIALOG
constexpr UINT kRcDataResourceType = 10;  // RT_RCDATA: menu-bar records

// The custom-data key of a numeric type or name: u"#<decimal id>".
std::u16string NumericResourceKey(UINT id);

// Stores `data` as resource `id` of numeric `type` in `module`.
void AddResourceData(ResourceModule& module, UINT type, UINT id, std::vector<BYTE> data);

// nullptr when the module or the resource is missing. A null instance is the program's.
const std::vector<BYTE>* FindResourceData(HINSTANCE instance, UINT type, LPCWSTR name);

}  // namespace platform::menu
