// Starting the processes a test drives (the server's scripts, NUV itself) with their output
// appended to a file of the test's, and reading such files back.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace protocol::oscar::interop {

// Starts `arguments[0]` with `arguments` and `environment` ("NAME=value"); standard output
// and error go to the end of `output`. Throws std::runtime_error when it cannot start.
pid_t StartProcess(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment,
                   const std::filesystem::path& output);
// This process's own environment, without the variables named in `leftOut`.
std::vector<std::string> OwnEnvironment(const std::vector<std::string>& leftOut = {});
// The exit status of a waitpid status; 128 + the signal for a killed process.
int ExitStatus(int waitStatus);
// The whole file; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace protocol::oscar::interop
