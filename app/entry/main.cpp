// The process entry: the platform runtime prepares the device and calls the program's WinMain.
#include "program_resources.h"
#include "runtime/runtime.h"
#include "win_main.h"

int main(int argc, char** argv) {
    return platform::runtime::Run(argc, argv, nuv::ProgramResources(), &WinMain);
}
