// How long the program binary takes from its start to its first idle screen, headless, next
// to a bare window on the same runtime (the floor: the runtime, the device root, the
// navigation bar). Each binary runs once first on its device root, so that what is measured
// is a start, not the installation from the device image. The script dumps the screen into a
// pipe at the first idle point: the moment the dump ends is the end of the measured time.
#include <benchmark/benchmark.h>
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

namespace {

namespace fs = std::filesystem;

class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "nuv-start-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

struct StartUp {
    double seconds = -1;    // from the start to the end of the first dump; negative: failed
    double cpuSeconds = 0;  // the process's own, which the machine's other load stretches less
};

// The start of `binary` up to its first screen dump; the process is ended once it has dumped.
StartUp StartToFirstScreen(const char* binary, const fs::path& folder) {
    const fs::path pipe = folder / "dump.pipe";
    const fs::path script = folder / "start.nuvs";
    std::ofstream(script) << "dump " << pipe.string() << "\n";
    if (mkfifo(pipe.c_str(), 0600) != 0) {
        return {};
    }
    const fs::path root = folder / "device";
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
    kill(pid, SIGKILL);
    rusage usage{};
    wait4(pid, nullptr, 0, &usage);
    if (fd >= 0) {
        close(fd);
    }
    fs::remove(pipe);
    if (total == 0) {
        return {};
    }
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    };
    return {std::chrono::duration<double>(dumped - started).count(),
            seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

void BM_StartUpToFirstScreen(benchmark::State& state) {
    const bool program = state.range(0) != 0;
    const char* binary = program ? NUV_BINARY : NUV_BARE_WINDOW_BINARY;
    TemporaryFolder folder;
    if (StartToFirstScreen(binary, folder.Path()).seconds < 0) {
        state.SkipWithError("the binary did not dump its screen");
        return;
    }
    double cpuSeconds = 0;
    for (auto _ : state) {
        const StartUp start = StartToFirstScreen(binary, folder.Path());
        if (start.seconds < 0) {
            state.SkipWithError("the binary did not dump its screen");
            return;
        }
        state.SetIterationTime(start.seconds);
        cpuSeconds += start.cpuSeconds;
    }
    state.counters["process_cpu_ms"] = cpuSeconds * 1000 / static_cast<double>(state.iterations());
    state.SetLabel(program ? "the program, headless" : "a bare window, headless");
}
BENCHMARK(BM_StartUpToFirstScreen)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
