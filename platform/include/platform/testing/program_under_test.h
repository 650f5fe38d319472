// Starts a program's entry routine in-process for a UI test: on its own user-interface
// thread, on a fresh temporary device root, with the virtual clock; sounds are recorded
// (sound_log.h), not played. The test drives it with
// Driver(), whose calls run on the program's thread at its idle points.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/driver.h"
#include "platform/resources.h"
#include "platform/runtime.h"
#include "platform/script_start.h"
#include "win32/types.h"

namespace platform::runtime {

class Session;

struct ProgramTestOptions {
    bool vga = false;
    std::int64_t startUnixMs = kScriptStartUnixMs;
    // The program's files; by default the build's "device-image" folder, if one is found
    // beside the test or in a folder above it.
    std::optional<std::filesystem::path> deviceImage;
};

class ProgramUnderTest {
  public:
    // Returns once the program reached its first idle point (or ended). Throws
    // std::runtime_error when the device could not be prepared.
    ProgramUnderTest(const ResourceModule& resources, EntryRoutine entry,
                     ProgramTestOptions options = {});
    // Closes the program if it still runs, restores the real clock, removes the device root.
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    automation::Driver& Driver() { return driver_; }
    const std::filesystem::path& DeviceRoot() const { return deviceRoot_; }
    bool Running();

    // Runs `work` on the program's thread at its next idle point.
    void OnProgramThread(const std::function<void()>& work);

    // Closes the program as after a confirmed Exit and returns the entry routine's result.
    // Throws std::runtime_error when the program did not close by itself.
    int Close();

  private:
    struct Request {
        std::function<void()> work;
        bool done = false;
        std::exception_ptr error;
    };

    void ProgramThread(const ResourceModule& resources, EntryRoutine entry, bool vga,
                       std::optional<std::filesystem::path> deviceImage);
    bool OnIdle(Session& session);
    void Complete(Request& request, std::exception_ptr error);

    std::filesystem::path deviceRoot_;
    automation::Driver driver_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Request>> requests_;
    std::shared_ptr<Request> current_;  // running on the program's thread
    bool idleReached_ = false;
    bool ended_ = false;
    bool closing_ = false;
    std::thread::id programThread_;
    DWORD programThreadId_ = 0;
    int result_ = 0;
    std::optional<std::string> failure_;
    std::thread thread_;
};

}  // namespace platform::runtime
