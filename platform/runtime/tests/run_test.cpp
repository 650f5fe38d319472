/*
 * Runs the whole runtime the way a user would, through runtime::Run with a real argument list and
 * stderr captured. Each test works in its own temp folder that holds the script, the device root
 * and the output files. The tests check exit statuses and exact error lines, the screenshot size
 * read from the PNG header, the scene dump, and that the program always ends through its own
 * message loop. They also cover recorded sounds, a question left open at the end, and the one-line
 * message given when no display is available.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/runtime.h"
#include "sound/audio_output.h"
#include "sound/sound_log.h"
#include "sound/tests/wav_fixture.h"
#include "test_program.h"
#include "win32/user.h"

namespace platform::runtime {
namespace {

class RunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the folder name keeps test processes running in parallel out of each
        // other's files.
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("nuv_run_test_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        // Puts the shared clock back on real time so that no test leaves it changed for the next
        // one.
        Clock::Get().UseReal();
        std::filesystem::remove_all(folder_);
    }

    // Runs the test program headless with `script`; returns the exit status.
    int RunScript(const std::string& script, std::vector<std::string> extra = {}) {
        // The temporary stream is closed at the end of this statement, so the script is complete
        // before Run reads it.
        std::ofstream(folder_ / "test.nuvs") << script;
        // The device root sits inside the fresh folder, so every run starts without a device.
        std::vector<std::string> arguments{"--headless", "--device-root",
                                           (folder_ / "device").string(), "--script",
                                           (folder_ / "test.nuvs").string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return RunWith(std::move(arguments));
    }

    // Runs the test program with exactly these arguments; returns the exit status.
    int RunWith(std::vector<std::string> arguments) {
        // Added in front, where a shell would put the program's name as argv[0].
        arguments.insert(arguments.begin(), "nuv");
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            // These point into `arguments`, which outlives the call. Run receives the count, so no
            // null terminator is appended.
            argv.push_back(argument.data());
        }
        ::testing::internal::CaptureStderr();
        const int status = runtime::Run(static_cast<int>(argv.size()), argv.data(),
                                        test_program::Resources(), &test_program::Entry);
        errors_ = ::testing::internal::GetCapturedStderr();
        return status;
    }

    std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    std::filesystem::path folder_;
    std::string errors_;
};

// Width and height from a PNG's header.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& png) {
    // Reads a big-endian 32-bit number. In a PNG the width sits at byte 16 and the height at byte
    // 20, after the 8-byte signature and the first chunk's length and type.
    const auto word = [&png](std::size_t at) {
        return (static_cast<std::uint32_t>(static_cast<unsigned char>(png[at])) << 24) |
               (static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 1])) << 16) |
               (static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 2])) << 8) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 3]));
    };
    // Anything shorter than 24 bytes, such as the empty string read from a missing file, gives {0,
    // 0}.
    return png.size() < 24 ? std::pair<std::uint32_t, std::uint32_t>{0, 0}
                           : std::pair{word(16), word(20)};
}

TEST_F(RunTest, ScriptRunsThenTheProgramClosesAndTheScreenshotIsTaken) {
    const auto dump = folder_ / "scene.json";
    // The script waits for idle, checks the title, then writes the window tree as JSON to
    // scene.json.
    const int status = RunScript("idle\nexpect-text Tester\ndump " + dump.string() + "\n",
                                 {"--screenshot", (folder_ / "final.png").string()});

    EXPECT_EQ(status, 0) << errors_;
    EXPECT_EQ(errors_, "");
    // loopEnded is set only after Entry's GetMessageW loop returns, so the program quit on its own
    // rather than being cut off.
    EXPECT_TRUE(test_program::Record().loopEnded) << "closed through its own shutdown path";
    // 240 by 320 is the screen size without --vga.
    EXPECT_EQ(PngSize(ReadFile(folder_ / "final.png")),
              (std::pair<std::uint32_t, std::uint32_t>{240, 320}));
    const std::string scene = ReadFile(dump);
    EXPECT_NE(scene.find(R"("class":"NUV_NavigationBar")"), std::string::npos) << scene;
    EXPECT_NE(scene.find(R"("class":"Tester","text":"Tester")"), std::string::npos) << scene;
}

TEST_F(RunTest, VgaScreenshotIsTwiceAsLarge) {
    EXPECT_EQ(RunScript("idle\n", {"--vga", "--screenshot", (folder_ / "vga.png").string()}), 0)
        << errors_;
    // --vga doubles both sides, giving 480 by 640.
    EXPECT_EQ(PngSize(ReadFile(folder_ / "vga.png")),
              (std::pair<std::uint32_t, std::uint32_t>{480, 640}));
}

TEST_F(RunTest, FailedExpectationEndsWithTheLineNamed) {
    const int status = RunScript("idle\nexpect-text Nowhere\nidle\n");

    EXPECT_NE(status, 0);
    // Script lines count from 1, and the message gives the failing line, its text and the reason.
    EXPECT_EQ(errors_, "nuv: script line 2 (expect-text Nowhere): text not on screen: Nowhere\n");
    EXPECT_TRUE(test_program::Record().loopEnded);
}

TEST_F(RunTest, BadScriptLineStopsBeforeTheProgramStarts) {
    const int status = RunScript("idle\nwave 1 2\n");

    EXPECT_NE(status, 0);
    EXPECT_EQ(errors_,
              "nuv: " + (folder_ / "test.nuvs").string() + ": line 2: unknown command 'wave'\n");
    // A script error is found while reading the file, before a device root is ever created.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "device"));
}

// Options that name nothing usable end the run with a reason before anything starts.
TEST_F(RunTest, EmptyDeviceRootOrAFolderAsScriptIsAUsageError) {
    // Usage errors exit with status 2; rfind at position 0 checks only that the output starts with
    // the expected line.
    EXPECT_EQ(RunWith({"--headless", "--device-root", ""}), 2);
    EXPECT_EQ(errors_.rfind("nuv: --device-root needs a value\n", 0), 0u) << errors_;

    EXPECT_EQ(RunWith({"--headless", "--device-root", (folder_ / "device").string(), "--script",
                       folder_.string()}),
              2);
    EXPECT_EQ(errors_, "nuv: " + folder_.string() + ": is a folder, not a script\n");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "device"));
}

// A headless run has nobody to listen: what played is recorded, and no audio device (with
// the thread that keeps it) is opened.
TEST_F(RunTest, HeadlessRunRecordsSoundsWithoutAnAudioDevice) {
    // The sound file is placed under the device root for the program's PlaySoundW of kChime, which
    // the Enter key triggers.
    sound::testing::WriteWav(folder_ / "device" / "chime.wav");
    EXPECT_EQ(RunScript("key enter\n"), 0) << errors_;
    EXPECT_EQ(sound::PlayedFiles(), std::vector<std::u16string>{test_program::kChime});
    EXPECT_FALSE(sound::AudioDeviceOpen());
    // Switches sound back to the audio device, so later tests in this process are not left only
    // recording.
    sound::UseAudioDevice();
}

TEST_F(RunTest, QuestionLeftOpenAtTheEndIsAnsweredNo) {
    // The script ends with the yes/no box still open. Closing answers it; the box has no cancel
    // button, so the answer is no.
    const int status = RunScript("tap 120 200\nexpect-text Really?\n");

    EXPECT_EQ(status, 0) << errors_;
    EXPECT_EQ(test_program::Record().answer, IDNO);
    EXPECT_TRUE(test_program::Record().loopEnded);
}

TEST_F(RunTest, QuestionAnsweredByTheScript) {
    // expect-no-text confirms the box has closed after the script's answer.
    EXPECT_EQ(RunScript("tap 120 200\nanswer yes\nexpect-no-text Really?\n"), 0) << errors_;
    EXPECT_EQ(test_program::Record().answer, IDYES);
}

TEST_F(RunTest, WithoutADisplayOneLinePointsAtHeadlessMode) {
    // The child writes its stderr into this pipe, and the parent reads everything the child
    // printed.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // A fork keeps clearenv and the stderr redirection inside the child, so the test process's own
    // environment is left alone.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        // With the whole environment gone, DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are all
        // unset, and a run without --headless cannot open a window.
        clearenv();
        char name[] = "nuv";
        char* argv[] = {name, nullptr};
        // _exit ends the child with Run's status without running the test framework's exit
        // handlers.
        _exit(runtime::Run(1, argv, test_program::Resources(), &test_program::Entry));
    }
    // The parent closes its copy of the write end, so read returns 0 once the child exits and its
    // own copies close.
    close(pipeEnds[1]);
    std::string output;
    char buffer[512];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    // The failure must be a single line that points the user at --headless and --script.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_EQ(output.rfind("nuv: no display", 0), 0u) << output;
    EXPECT_NE(output.find("--headless"), std::string::npos) << output;
    EXPECT_NE(output.find("--script"), std::string::npos) << output;
}

}  // namespace
}  // namespace platform::runtime
