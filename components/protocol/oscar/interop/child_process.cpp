/*
 * Wraps posix_spawn and waitpid for the interop tests. StartProcess spawns a program with its
 * output appended to a file, and ExitStatus turns a waitpid status into a single number.
 * OwnEnvironment filters the current environment before it is passed on, and ReadWholeFile reads
 * logs and dumps back.
 */
#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace protocol::oscar::interop {

namespace {

// The pointers point into `texts`, which must outlive them; the trailing null ends the list, as
// spawn argument and environment arrays require.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

pid_t StartProcess(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment,
                   const std::filesystem::path& output) {
    // Copied because the spawn call needs writable char pointers, which only non-const strings
    // give.
    std::vector<std::string> argv = arguments;
    std::vector<std::string> envp = environment;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Standard error becomes a copy of the standard output just opened, so both append to the same
    // file.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so arguments[0] must be a path to the program.
    const int failed = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr,
                                   PointersTo(argv).data(), PointersTo(envp).data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        throw std::runtime_error("cannot start " + arguments[0]);
    }
    return pid;
}

std::vector<std::string> OwnEnvironment(const std::vector<std::string>& leftOut) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string setting(*variable);
        const std::string name = setting.substr(0, setting.find('='));
        if (std::find(leftOut.begin(), leftOut.end(), name) == leftOut.end()) {
            variables.push_back(setting);
        }
    }
    return variables;
}

int ExitStatus(int waitStatus) {
    // A process killed by SIGKILL (signal 9) gives 128 + 9 = 137.
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace protocol::oscar::interop
