// The About box: program icon, "NUV PDA Build 1020" and a line about the program.
#pragma once

#include "win32/types.h"

namespace nuv {

inline constexpr UINT kAboutDialog = 112;
inline constexpr UINT kAboutMenuBar = 134;
inline constexpr UINT kAboutBackCommand = 32790;

void ShowAboutBox(HWND parent);

}  // namespace nuv
