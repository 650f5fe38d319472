/*
 * Run is the program's whole start and stop. It parses the command line, loads an optional script,
 * sets the display, opens a window or headless screen and settles on a device root. It then builds
 * a Session and an automation Driver and calls the entry routine with IdleWork as the idle hook.
 * IdleWork runs at each idle point: it presents a dirty screen, then steps the close, runs one
 * script line, or waits for the user's input. Usage errors exit with 2, run failures with 1, and
 * otherwise the entry routine's result is returned.
 */
#include "platform/runtime.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/script_runner.h"
#include "aygshell/script_commands.h"
#include "kernel/command_line.h"
#include "kernel/trace.h"
#include "platform/automation_error.h"
#include "platform/clock.h"
#include "platform/driver.h"
#include "platform/script_start.h"
#include "platform/testing/press_duration.h"
#include "platform/utf.h"
#include "runtime/command_line.h"
#include "runtime/device_location.h"
#include "runtime/display_mode.h"
#include "runtime/running_copy.h"
#include "runtime/screen_input.h"
#include "runtime/session.h"
#include "screen/screen.h"
#include "sound/sound_log.h"
#include "user/desktop.h"
#include "win32/user.h"

namespace platform::runtime {

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Linux only; gives an empty path if the link cannot be read.
std::filesystem::path ExecutablePath() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

// Returns the status so a caller can write `return Fail(...)`.
int Fail(int status, const std::string& message) {
    std::cerr << "nuv: " << message << '\n';
    return status;
}

// What runs at the user-interface thread's idle points.
class IdleWork {
  public:
    IdleWork(Session& session, automation::Driver& driver, screen::Screen& screen,
             std::optional<automation::ScriptRunner> script,
             std::optional<std::filesystem::path> screenshot, bool interactive)
        : session_(session),
          driver_(driver),
          screen_(screen),
          script_(std::move(script)),
          screenshot_(std::move(screenshot)),
          interactive_(interactive) {}

    // The order matters. Navigation-bar work comes first, then presenting, then the close, which
    // once started supersedes everything after it. After that comes one script line, then the
    // close at the script's end, and finally the wait for input in interactive runs. Headless runs
    // without a script return false.
    bool Run() {
        if (session_.AtIdlePoint()) {
            return true;
        }
        if (user::ScreenDirty()) {
            // Presenting happens in the driver's compose listener, set up in Run.
            driver_.Screen();  // presented through the driver's compose listener
        }
        if (closing_) {
            return session_.CloseStep();
        }
        // One line per idle point, so the program handles what each line caused before the next
        // one runs.
        if (script_ && !script_->Finished()) {
            script_->RunNext(driver_);
            return true;
        }
        if (script_) {
            BeginClosing();
            return true;
        }
        return interactive_ && WaitForInput();
    }

    // The screen when the program ended on its own, if no screenshot was taken yet.
    void TakeFinalScreenshot() {
        if (screenshot_ && !screenshotTaken_) {
            TakeScreenshot();
        }
    }

    // Priority order: a script failure, then a screenshot failure, then what the close reported.
    std::optional<std::string> Failure() const {
        if (script_ && script_->Failure()) {
            return script_->Failure();
        }
        if (screenshotFailure_) {
            return screenshotFailure_;
        }
        return session_.CloseFailure();
    }

    const std::optional<automation::ScriptRunner>& Script() const { return script_; }

  private:
    void TakeScreenshot() {
        // Set before the attempt, so a screenshot that failed is not retried at the end.
        screenshotTaken_ = true;
        try {
            driver_.Screenshot(*screenshot_);
        } catch (const automation::AutomationError& error) {
            screenshotFailure_ = std::string("--screenshot: ") + error.what();
        }
    }

    void BeginClosing() {
        closing_ = true;
        if (screenshot_) {
            TakeScreenshot();
        }
    }

    // Sleeps until input, the next timer, or work for the queue (ScreenWakes).
    bool WaitForInput() {
        // With no timer due the wait is given -1. The difference is taken as a signed 32-bit value
        // and clamped: a timer due at tick 1500 with the clock at 1480 gives 20 ms, and an overdue
        // timer gives 0.
        int timeout = -1;
        if (const auto due = user::NextTimerDueTick()) {
            timeout = std::max(static_cast<std::int32_t>(*due - Clock::Get().TickMs()), 0);
        }
        screen::InputEvent event;
        // When no event arrives, the call still returns true so the loop runs timers and queued
        // work.
        if (!screen_.WaitInput(event, timeout)) {
            return true;
        }
        // Quit, when the user closes the screen, starts the same close as the end of a script,
        // screenshot included.
        if (event.type == screen::InputType::Quit) {
            BeginClosing();
        } else {
            InjectInput(event);
        }
        return true;
    }

    Session& session_;
    automation::Driver& driver_;
    screen::Screen& screen_;
    std::optional<automation::ScriptRunner> script_;
    std::optional<std::filesystem::path> screenshot_;
    bool interactive_;
    // Once set, every later Run goes straight to CloseStep.
    bool closing_ = false;
    bool screenshotTaken_ = false;
    std::optional<std::string> screenshotFailure_;
};

// While it lives, work for the window thread's queue (a post from another thread, a send)
// ends the screen's wait for input, so that the interactive loop needs no polling.
class ScreenWakes {
  public:
    // Captures the screen by reference, so the screen must outlive this object.
    explicit ScreenWakes(screen::Screen& screen) {
        user::SetWakeListener([&screen] { screen.Wake(); });
    }
    // Detaching the listener keeps later queue work from waking a screen that may be gone.
    ~ScreenWakes() { user::SetWakeListener(nullptr); }
    ScreenWakes(const ScreenWakes&) = delete;
    ScreenWakes& operator=(const ScreenWakes&) = delete;
};

// Reads gdi::Display(), so the display must be set before this call; headless frames are dropped
// instead of kept.
std::unique_ptr<screen::Screen> OpenScreen(const Options& options, std::string& error) {
    if (options.headless) {
        return std::make_unique<screen::HeadlessScreen>(screen::HeadlessScreen::Frames::Dropped);
    }
    const auto& display = gdi::Display();
    return screen::OpenWindowScreen({display.width, display.height, options.scale}, error);
}

}  // namespace

int Run(int argc, char** argv, const ResourceModule& resources, EntryRoutine entry) {
    // One malloc arena for the program's few threads, set before any of them starts: they
    // hardly contend, and a second arena would keep free memory that the first cannot use.
    mallopt(M_ARENA_MAX, 1);
    std::string error;
    // argv[0], the program's name, is skipped.
    const auto options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        return Fail(kExitUsage, error + "\n" + kUsage);
    }
    if (options->help) {
        std::cout << kUsage << '\n';
        return 0;
    }
    std::optional<automation::ScriptRunner> script;
    if (options->script) {
        aygshell::RegisterScriptCommands();  // menu, button and hold by the shell
        aygshell::ScriptPresses(true);
        try {
            // The script is loaded before any screen opens, so a bad script fails with the usage
            // status and opens no window.
            script.emplace(automation::LoadScript(*options->script));
        } catch (const automation::AutomationError& failure) {
            return Fail(kExitUsage, options->script->string() + ": " + failure.what());
        }
    }
    // Must come before OpenScreen, which sizes the window from this display.
    gdi::Display() = DisplayFor(options->vga);
    if (options->headless) {
        sound::UseHeadless();  // sounds are recorded, no audio device is opened
    }
    auto screen = OpenScreen(*options, error);
    if (!screen) {
        return Fail(kExitUsage, error +
                                    "; run with --headless (script mode: nuv --headless --script "
                                    "FILE --screenshot OUT.png)");
    }
    const auto deviceRoot =
        options->deviceRoot ? options->deviceRoot : DefaultDeviceRoot(std::getenv);
    if (!deviceRoot) {
        return Fail(kExitUsage, "no device root: give --device-root DIR or set NUV_DEVICE_ROOT");
    }
    std::error_code rootError;
    // A relative --device-root is resolved against the current directory.
    const auto absoluteRoot = std::filesystem::absolute(*deviceRoot, rootError);
    if (rootError) {
        return Fail(kExitUsage, "cannot use the device root '" + deviceRoot->string() +
                                    "': " + rootError.message());
    }
    SessionSettings settings{absoluteRoot, FindDeviceImage(ExecutablePath()), options->vga};
    trace::SetStderr(options->trace);
    // Script runs without an account start at the fixed virtual time kScriptStartUnixMs.
    if (script && !options->account) {
        Clock::Get().UseVirtual(kScriptStartUnixMs);
    }
    // What the program itself is given: the arguments meant for it.
    std::u16string programArguments =
        options->account ? u"--account " + ToUtf16(*options->account) : u"";
    SetProgramCommandLine(programArguments.empty() ? u"nuv" : u"nuv " + programArguments);

    int result = 0;
    std::optional<std::string> failure;
    try {
        Session session(settings, resources);
        automation::Driver driver;
        // `screen` is declared outside the try block, so it outlives the driver that calls into
        // it.
        driver.OnCompose([&screen](const gdi::Surface& frame, const RECT& changed) {
            screen->Present(frame, changed);
        });
        // Interactive means a real window and no script; only then does the idle work wait for
        // input, and only then do queue wakes end that wait.
        const bool interactive = !options->headless && !script;
        IdleWork work(session, driver, *screen, std::move(script), options->screenshot,
                      interactive);
        user::SetIdleHook([&work] { return work.Run(); });
        std::optional<ScreenWakes> wakes;
        if (interactive) {
            wakes.emplace(*screen);
        }
        // Runs the program's message loop; it returns once the program has quit.
        result = entry(session.Instance(), nullptr, programArguments.data(), SW_SHOW);
        work.TakeFinalScreenshot();
        failure = work.Failure();
        // A script with lines left when the program ended counts as a failure that names the next
        // line.
        if (!failure && work.Script() && !work.Script()->Finished()) {
            failure = work.Script()->NextLine() + ": the program ended before this line";
        }
    } catch (const DeviceInUse& inUse) {
        // A second start: the running copy comes forward and this one ends, as the program's
        // own single-instance check does within one device.
        if (!BringRunningCopyForward()) {
            return Fail(kExitFailure, std::string(inUse.what()) + " and does not answer");
        }
        std::cerr << "nuv: " << inUse.what() << "; it was brought to the front\n";
        return 0;
    } catch (const std::runtime_error& startFailure) {
        return Fail(kExitFailure, startFailure.what());
    }
    if (failure) {
        return Fail(kExitFailure, *failure);
    }
    return result;
}

}  // namespace platform::runtime
