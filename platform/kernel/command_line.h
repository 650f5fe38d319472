// The command line GetCommandLineW gives the program: set once by the runtime before the
// program starts.
#pragma once

#include <string>

namespace platform {

void SetProgramCommandLine(std::u16string commandLine);

}  // namespace platform
