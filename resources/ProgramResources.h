// The program's resources: strings, icons, bitmaps, menus and dialog templates, by id.
#pragma once

#include "platform/resources.h"

namespace nuv {

const platform::ResourceModule& ProgramResources();

}  // namespace nuv
