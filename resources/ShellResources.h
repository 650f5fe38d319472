// The program's menus, soft-key menu-bar records, soft-key labels and dialog templates.
#pragma once

#include "platform/resources.h"

namespace nuv::res {

void AddMenus(platform::ResourceModule& module);
void AddDialogs(platform::ResourceModule& module);

}  // namespace nuv::res
