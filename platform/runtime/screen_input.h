// Hands what the user did on the screen to the window system.
#pragma once

#include "screen/screen.h"

namespace platform::runtime {

void InjectInput(const screen::InputEvent& event);

}  // namespace platform::runtime
