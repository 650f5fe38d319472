// Starts the real program binary on a fresh device root, as a user would.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cstddef>
#include <cstring>
#include <iterator>

#include "platform/device_paths.h"
#include "platform/testing/instance_service.h"
#include "program_runner.h"

namespace nuv::testing {
namespace {

using ProgramProcessTest = ProgramRunner;

TEST_F(ProgramProcessTest, ScriptOfIdleWritesScreenshotWithNavigationBarTitle) {
    const fs::path shot = File("out.png");
    const fs::path dump = File("dump.json");
    ASSERT_EQ(RunScript("idle\nexpect-text NUV\ndump " + dump.string() + "\n",
                        {"--screenshot", shot.string()}),
              0);

    const Picture picture = ReadPng(shot);
    EXPECT_EQ(picture.width, 240);
    EXPECT_EQ(picture.height, 320);
    // The navigation bar shows the foreground window's title in the text map.
    EXPECT_NE(ReadDump(dump).FirstText("NUV"), nullptr);
    // The program was installed into the new device root on first start.
    EXPECT_TRUE(fs::is_directory(ProgramFile("History")));
}

TEST_F(ProgramProcessTest, FailedExpectationFailsTheRun) {
    EXPECT_NE(RunScript("idle\nexpect-text Nobody draws this\n"), 0);
}

// Reads a FIFO to its end: the program writing a dump into it waits until then, so the
// test knows where its script is.
void Drain(const fs::path& fifo) {
    std::ifstream in(fifo, std::ios::binary);
    std::string ignored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class TwoCopiesTest : public ProgramRunner {
  protected:
    // Starts the first copy and returns once it runs its script, holding the root.
    pid_t StartFirstCopy() {
        ready_ = File("ready.pipe");
        finish_ = File("finish.pipe");
        mkfifo(ready_.c_str(), 0600);
        mkfifo(finish_.c_str(), 0600);
        const pid_t first =
            StartScript("dump " + ready_.string() + "\ndump " + finish_.string() + "\n");
        Drain(ready_);
        return first;
    }
    // Lets the first copy end its script and exit.
    void ReleaseFirstCopy() { Drain(finish_); }

    // A second copy that would log in and store a message, were it to run.
    pid_t StartSecondCopy() {
        return StartScript("net login\nwait 500\nnet message 420117 from the second copy\n");
    }

    fs::path ready_;
    fs::path finish_;
};

TEST_F(TwoCopiesTest, SecondStartHandsOverToTheRunningCopyAndExitsZero) {
    const pid_t first = StartFirstCopy();
    EXPECT_EQ(WaitExit(StartSecondCopy()), 0);
    int status = 0;
    EXPECT_EQ(waitpid(first, &status, WNOHANG), 0) << "the first copy must still run";
    ReleaseFirstCopy();
    EXPECT_EQ(WaitExit(first), 0);
    EXPECT_FALSE(fs::exists(ProgramFile("History/1_420117.hlg"))) << "the second copy ran";
}

// A same-user process that connects to the first copy's window service and says nothing
// holds the service up; the second start must still not become a second copy.
TEST_F(TwoCopiesTest, SecondStartStandsBackWhileTheWindowServiceIsHeldUp) {
    const pid_t first = StartFirstCopy();
    platform::device::SetRoot(root_);
    const std::string name = platform::user::InstanceServiceName();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const int silent = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(connect(silent, reinterpret_cast<const sockaddr*>(&address),
                      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size())),
              0);

    EXPECT_EQ(WaitExit(StartSecondCopy()), 0);
    close(silent);
    ReleaseFirstCopy();
    EXPECT_EQ(WaitExit(first), 0);
    EXPECT_FALSE(fs::exists(ProgramFile("History/1_420117.hlg"))) << "the second copy ran";
}

}  // namespace
}  // namespace nuv::testing
