// The About box: program icon, "NUV PDA Build 1020" and a line about the program.
#pragma once

#include "win32/types.h"

namespace nuv {

void ShowAboutBox(HWND parent);

}  // namespace nuv
