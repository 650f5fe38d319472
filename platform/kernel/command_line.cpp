/*
 * Holds the program's command line behind a mutex. It reads u"nuv" until SetProgramCommandLine
 * replaces it, and GetCommandLineW hands out a pointer into the stored string.
 */
#include "kernel/command_line.h"

#include <mutex>

#include "win32/kernel.h"

namespace platform {

namespace {

std::mutex commandLineMutex;

std::u16string& CommandLine() {
    static std::u16string commandLine = u"nuv";
    return commandLine;
}

}  // namespace

void SetProgramCommandLine(std::u16string commandLine) {
    std::lock_guard lock(commandLineMutex);
    CommandLine() = std::move(commandLine);
}

}  // namespace platform

LPWSTR GetCommandLineW() {
    std::lock_guard lock(platform::commandLineMutex);
    return platform::CommandLine().data();
}
