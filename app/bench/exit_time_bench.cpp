// How long the program binary takes to end once the user has answered the exit question,
// after a run that played the message sound and after one that played nothing, headless and
// with the SDL window screen (on SDL's offscreen video driver, sound on whatever audio
// device SDL finds, its dummy driver on a machine without sound). The script
// dumps the screen into a pipe just before it answers: the moment the dump ends is the
// start of the measured time, the end of the process its end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "nuv-exit-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

pid_t Start(const fs::path& root, const fs::path& script, bool windowed) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        if (windowed) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            execl(NUV_BINARY, NUV_BINARY, "--device-root", root.c_str(), "--script", script.c_str(),
                  static_cast<char*>(nullptr));
        } else {
            execl(NUV_BINARY, NUV_BINARY, "--headless", "--device-root", root.c_str(), "--script",
                  script.c_str(), static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    return pid;
}

// Seconds from the end of the dump to the end of the process; negative on failure.
double ExitSeconds(bool playSound, bool windowed) {
    TemporaryFolder folder;
    const fs::path pipe = folder.Path() / "dump.pipe";
    const fs::path script = folder.Path() / "exit.nuvs";
    if (mkfifo(pipe.c_str(), 0600) != 0) {
        return -1;
    }
    std::ofstream(script) << "net login\nwait 500\n"
                          << (playSound ? "net message 420117 Hello\n" : "")
                          << "key soft1\nmenu Exit\ndump " << pipe.string() << "\nanswer yes\n";
    const pid_t pid = Start(folder.Path() / "device", script, windowed);
    const int fd = open(pipe.c_str(), O_RDONLY);
    char buffer[4096];
    while (fd >= 0 && read(fd, buffer, sizeof buffer) > 0) {
    }
    const auto answered = std::chrono::steady_clock::now();
    int status = 0;
    waitpid(pid, &status, 0);
    const auto ended = std::chrono::steady_clock::now();
    if (fd >= 0) {
        close(fd);
    }
    if (fd < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return std::chrono::duration<double>(ended - answered).count();
}

void BM_ExitAfterAnswer(benchmark::State& state) {
    const bool playSound = state.range(0) != 0;
    const bool windowed = state.range(1) != 0;
    for (auto _ : state) {
        const double seconds = ExitSeconds(playSound, windowed);
        if (seconds < 0) {
            state.SkipWithError("the program did not run its script to the end");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetLabel(std::string(windowed ? "window, " : "headless, ") +
                   (playSound ? "after the message sound" : "nothing played"));
}
BENCHMARK(BM_ExitAfterAnswer)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
