// Running the program binary (or the bare window) headless on a device root of its own, with
// a script whose last line dumps the screen into a pipe: the moment the dump ends is the end
// of the run, after which the process is ended.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace nuv::bench {

class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nuv-start-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct HeadlessRun {
    double seconds = -1;       // from the start to the end of the dump; negative: failed
    double cpuSeconds = 0;     // the process's own, which the machine's other load stretches less
    double peakMegabytes = 0;  // the process's greatest resident size up to the dump
};

// The peak resident size of process `pid` so far, as the kernel counts it (VmHWM).
inline double PeakResidentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

// Runs `binary` on the device root `folder`/device with `scriptLines` and a dump at the end.
inline HeadlessRun RunHeadless(const char* binary, const std::filesystem::path& folder,
                               const std::string& scriptLines = "") {
    const std::filesystem::path pipe = folder / "dump.pipe";
    const std::filesystem::path script = folder / "run.nuvs";
    std::ofstream(script) << scriptLines << "dump " << pipe.string() << "\n";
    if (mkfifo(pipe.c_str(), 0600) != 0) {
        return {};
    }
    const std::filesystem::path root = folder / "device";
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(binary, binary, "--headless", "--device-root", root.c_str(), "--script",
              script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const int fd = open(pipe.c_str(), O_RDONLY);
    char buffer[4096];
    ssize_t total = 0;
    for (ssize_t got = 0; fd >= 0 && (got = read(fd, buffer, sizeof buffer)) > 0;) {
        total += got;
    }
    const auto dumped = std::chrono::steady_clock::now();
    const double peak = PeakResidentMegabytes(pid);
    kill(pid, SIGKILL);
    rusage usage{};
    wait4(pid, nullptr, 0, &usage);
    if (fd >= 0) {
        close(fd);
    }
    std::filesystem::remove(pipe);
    if (total == 0) {
        return {};
    }
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    };
    return {std::chrono::duration<double>(dumped - started).count(),
            seconds(usage.ru_utime) + seconds(usage.ru_stime), peak};
}

}  // namespace nuv::bench
