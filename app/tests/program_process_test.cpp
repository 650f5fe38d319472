// Starts the real program binary on a fresh device root, as a user would.
#include <signal.h>

#include <chrono>
#include <thread>

#include "program_runner.h"

namespace nuv::testing {
namespace {

using ProgramProcessTest = ProgramRunner;

TEST_F(ProgramProcessTest, ScriptOfIdleWritesScreenshotWithNavigationBarTitle) {
    const fs::path shot = File("out.png");
    const fs::path dump = File("dump.json");
    const fs::path script = File("idle.nuvs");
    std::ofstream(script) << "idle\nexpect-text NUV\ndump " << dump.string() << "\n";
    ASSERT_EQ(WaitExit(Start({"--script", script.string(), "--screenshot", shot.string()})), 0);

    const Picture picture = ReadPng(shot);
    EXPECT_EQ(picture.width, 240);
    EXPECT_EQ(picture.height, 320);
    // The navigation bar shows the foreground window's title in the text map.
    const std::string json = ReadText(dump);
    const std::size_t texts = json.find("\"texts\"");
    ASSERT_NE(texts, std::string::npos);
    EXPECT_NE(json.find("{\"text\":\"NUV\"", texts), std::string::npos);
    // The program was installed into the new device root on first start.
    EXPECT_TRUE(fs::is_directory(ProgramFile("History")));
}

TEST_F(ProgramProcessTest, FailedExpectationFailsTheRun) {
    EXPECT_NE(RunScript("idle\nexpect-text Nobody draws this\n"), 0);
}

TEST_F(ProgramProcessTest, SecondStartHandsOverToTheRunningCopyAndExitsZero) {
    const pid_t first = Start({});
    // A second start before the first copy has its window would become a first copy
    // itself, so try until one hands over and exits on its own.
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
}  // namespace nuv::testing
