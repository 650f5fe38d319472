// Runs the real program binary on a fresh device root with a script, as a user would, and
// reads back what it left: screenshots, dumps and the files of the device.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "screen_dump.h"

namespace nuv::testing {

namespace fs = std::filesystem;
using platform::testing::DumpPart;
using platform::testing::DumpText;
using platform::testing::DumpWindow;
using platform::testing::ScreenDump;

// A screenshot read back.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB
    std::uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

class ProgramRunner : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("nuv-program-test-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Starts the program headless on the test's device root with `args`.
    pid_t Start(std::vector<std::string> args) const {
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

    // The exit status, or -1 (and the program killed) when it runs past `limit`: a program
    // that cannot end must not hold the test for ever.
    static int WaitExitWithin(pid_t pid, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }

    using Options = std::vector<std::string>;
    // The options of the small screen (scale 1) or of the dense VGA one (scale 2).
    static Options ScreenOptions(int scale) { return scale == 2 ? Options{"--vga"} : Options{}; }

    // Starts the program on `script`, with `options` (such as --vga) besides it.
    pid_t StartScript(const std::string& script, Options options = {}) {
        const fs::path file = root_ / ("script-" + std::to_string(++scripts_) + ".nuvs");
        std::ofstream(file) << script;
        options.insert(options.begin(), {"--script", file.string()});
        return Start(std::move(options));
    }

    // Runs `script` to its end; the exit status is 0 when every line and expectation held.
    int RunScript(const std::string& script, Options options = {}) {
        return WaitExit(StartScript(script, std::move(options)));
    }

    fs::path File(const std::string& name) const { return root_ / name; }
    fs::path ProgramFile(const std::string& name) const {
        return root_ / "Program Files" / "NUV" / name;
    }

    static std::string ReadText(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A file the script's `dump` line wrote.
    static ScreenDump ReadDump(const fs::path& file) {
        return platform::testing::ParseScreenDump(ReadText(file));
    }

    static Picture ReadPng(const fs::path& file) {
        Picture picture;
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, file.c_str())) {
            return picture;
        }
        image.format = PNG_FORMAT_RGB;
        std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
            return picture;
        }
        picture.width = static_cast<int>(image.width);
        picture.height = static_cast<int>(image.height);
        for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
            picture.rgb.push_back((bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2]);
        }
        return picture;
    }

    fs::path root_;
    int scripts_ = 0;
};

}  // namespace nuv::testing
