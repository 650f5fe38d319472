// The program's pictures, each drawn in its own file.
#pragma once

#include <vector>

#include "platform/resources.h"

namespace nuv::res {

// kProgramIcon: the program icon, a speech bubble with the letter N (16x16 and 32x32).
std::vector<platform::Image> ProgramIcon();

}  // namespace nuv::res
