// The process entry: the platform runtime prepares the device and calls the program's WinMain.
#include "NetScriptCommands.h"
#include "ProgramResources.h"
#include "WinMain.h"
#include "platform/runtime.h"

int main(int argc, char** argv) {
    // A script may drive the simulated network: its commands must be known before it is read.
    protocol::RegisterScriptCommands();
    return platform::runtime::Run(argc, argv, nuv::ProgramResources(), &WinMain);
}
