// One run of the program on this process's device: the device root and program files, the
// display, the program's resources and the navigation bar, set up on the calling
// (user-interface) thread. Shared by the command-line runtime and the UI test fixture.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/resources.h"
#include "win32/types.h"

namespace platform::runtime {

struct SessionSettings {
    std::filesystem::path deviceRoot;
    std::optional<std::filesystem::path> deviceImage;  // installed into the root if given
    bool vga = false;                                  // 480x640 at 192 dpi
};

// Another process runs on the device root: it holds the root's lock (device_lock.h).
struct DeviceInUse : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Session {
  public:
    // Takes the device root for this process before anything of it is read; throws
    // DeviceInUse when another process has it, std::runtime_error with a one-line reason
    // when the device cannot be prepared.
    Session(const SessionSettings& settings, const ResourceModule& resources);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    HINSTANCE Instance() const { return instance_; }

    // At every idle point: remembers the program's main window, the first top-level window
    // the program created (platform windows such as the navigation bar do not count), and
    // brings the navigation bar up to date. True when that asked for a repaint, which the
    // loop should do before anything else; otherwise keeps the glyphs drawn so far when due.
    bool AtIdlePoint();
    HWND MainWindow() const { return mainWindow_; }

    // Closes the program as after a confirmed Exit, one step per idle point: answers an open
    // message box (cancel, else no, else ok), then sends WM_CLOSE to the main window. If the
    // program is still there at the idle point after that, it is told to quit and
    // CloseFailure() says so. Returns true when it did something.
    bool CloseStep();
    const std::optional<std::string>& CloseFailure() const { return closeFailure_; }

  private:
    HINSTANCE instance_ = nullptr;
    HWND mainWindow_ = nullptr;
    bool closeSent_ = false;
    bool quitPosted_ = false;
    std::optional<std::string> closeFailure_;
};

}  // namespace platform::runtime
