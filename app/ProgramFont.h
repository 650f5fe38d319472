// The program's own font file, "fonts\DIVira.ttf" in the program folder, is in the
// system's font table while the main window lives.
#pragma once

namespace nuv {

void InstallProgramFont();
void RemoveProgramFont();

}  // namespace nuv
