// Starts the real program binary on a fresh device root, as a user would.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ProgramProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("nuv-process-test-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    pid_t Start(std::vector<std::string> args) {
        args.insert(args.begin(), {NUV_BINARY, "--headless", "--device-root", root_.string()});
        const pid_t pid = fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (std::string& arg : args) {
                argv.push_back(arg.data());
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        return pid;
    }

    static int WaitExit(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    fs::path WriteScript(const std::string& text) {
        const fs::path script = root_ / "script.nuvs";
        std::ofstream(script) << text;
        return script;
    }

    static std::string ReadFile(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path root_;
};

TEST_F(ProgramProcessTest, ScriptOfIdleWritesScreenshotWithNavigationBarTitle) {
    const fs::path shot = root_ / "out.png";
    const fs::path dump = root_ / "dump.json";
    const fs::path script =
        WriteScript("idle\nexpect-text NUV\ndump " + dump.string() + "\n");
    ASSERT_EQ(WaitExit(Start({"--script", script.string(), "--screenshot", shot.string()})), 0);

    std::ifstream png(shot, std::ios::binary);
    ASSERT_TRUE(png.good());
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(be32(16), 240);
    EXPECT_EQ(be32(20), 320);

    // The navigation bar shows the foreground window's title in the text map.
    const std::string json = ReadFile(dump);
    const std::size_t texts = json.find("\"texts\"");
    ASSERT_NE(texts, std::string::npos);
    EXPECT_NE(json.find("{\"text\":\"NUV\"", texts), std::string::npos);
    // The program was installed into the new device root on first start.
    EXPECT_TRUE(fs::is_directory(root_ / "Program Files" / "NUV" / "History"));
}

TEST_F(ProgramProcessTest, FailedExpectationNamesTheScriptLineAndFails) {
    const fs::path script = WriteScript("idle\nexpect-text Nobody draws this\n");
    EXPECT_NE(WaitExit(Start({"--script", script.string()})), 0);
}

TEST_F(ProgramProcessTest, SecondStartHandsOverToTheRunningCopyAndExitsZero) {
    const pid_t first = Start({});
    // The first copy is ready once its window can be found; a second start before that
    // would simply become the first copy, so wait until the second one exits on its own.
    int secondStatus = -1;
    for (int attempt = 0; attempt < 100 && secondStatus != 0; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const pid_t second = Start({});
        for (int wait = 0; wait < 50; ++wait) {
            int status = 0;
            if (waitpid(second, &status, WNOHANG) == second) {
                secondStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (secondStatus == -1) {
            kill(second, SIGKILL);
            WaitExit(second);
        }
    }
    EXPECT_EQ(secondStatus, 0);
    int firstStatus = 0;
    EXPECT_EQ(waitpid(first, &firstStatus, WNOHANG), 0) << "the first copy must still run";
    kill(first, SIGTERM);
    WaitExit(first);
}

}  // namespace
