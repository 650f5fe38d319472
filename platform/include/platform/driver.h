// Drives the program as a person would and reads the screen back. Used by in-process UI
// tests and by script mode. Every call runs on the user-interface thread (the thread that
// owns the program's windows) and returns once that thread is idle again: called from
// another thread, it is handed to the executor given with SetExecutor.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/surface.h"

namespace platform::automation {

class Driver {
  public:
    // Runs `work` on the user-interface thread and returns when it is done, rethrowing
    // what it threw. Called on that thread itself, it must run `work` at once.
    using Executor = std::function<void(const std::function<void()>& work)>;

    Driver();
    void SetExecutor(Executor executor) { executor_ = std::move(executor); }

    // Screen pixels. A hold lasts the platform's tap-and-hold time on the clock.
    void Tap(int x, int y);
    void Hold(int x, int y);
    void DoubleTap(int x, int y);
    // up, down, left, right, enter, back, soft1, soft2.
    void Key(std::string_view name);
    void Type(std::u16string_view text);
    // Moves the virtual clock on by `ms`, stopping at every timer due on the way so that
    // each one fires at its own time. On the real clock (a program speaking to a real
    // server) the program runs for `ms` of real time instead.
    void Wait(std::uint32_t ms);
    // Lets the program run until `condition` holds, at most `ms` on the clock (moved on
    // when virtual); true when it held.
    bool WaitUntil(const std::function<bool()>& condition, std::uint32_t ms);

    // For script lines: instead of waiting here, the line leaves a wait that the script
    // runner keeps at every idle point of whatever loop runs (also of a message box that
    // opens meanwhile) until `condition` holds. After `ms` on the clock the line fails with
    // `failure`, or, without one, simply ends.
    struct PendingWait {
        std::function<bool()> condition;
        std::uint32_t ms = 0;
        std::optional<std::string> failure;
    };
    void LeaveWait(PendingWait wait) { pendingWait_ = std::move(wait); }
    std::optional<PendingWait> TakePendingWait() { return std::exchange(pendingWait_, {}); }
    void Idle();
    // ok, yes, no, cancel: answers the open message box; its loop ends when this returns to
    // it (the next command runs after the box is gone).
    void Answer(std::string_view answer);

    // The screen as composed now.
    const gdi::Surface& Screen();
    // Called with every screen the driver composes and the part of it that changed (one
    // rectangle, maybe empty), so a visible screen can show it.
    void OnCompose(std::function<void(const gdi::Surface&, const RECT&)> listener) {
        onCompose_ = std::move(listener);
    }
    void Screenshot(const std::filesystem::path& file);
    // JSON: {"windows": [...], "texts": [...], "sounds": [...], "messageBox": {...} or null};
    // "sounds" names the device paths of the sounds played (headless) since the last dump.
    std::string Dump();
    void DumpTo(const std::filesystem::path& file);
    // True when some string on the screen contains `text`, read as a person reads it: a line
    // break or a run of blanks counts as one blank.
    bool HasText(std::u16string_view text);
    // Where on the screen the first string in reading order (top to bottom, then left to
    // right) that reads as `text` lies; when none reads exactly so, the first that contains
    // it. Nullopt when no string on the screen contains `text`.
    std::optional<RECT> FindText(std::u16string_view text);

  private:
    void Execute(const std::function<void()>& work);
    void Press(int x, int y, std::uint32_t holdMs);
    std::string DumpOnUiThread();

    gdi::Surface screen_;
    std::function<void(const gdi::Surface&, const RECT&)> onCompose_;
    Executor executor_;
    std::optional<PendingWait> pendingWait_;
    std::size_t soundsDumped_ = 0;
};

}  // namespace platform::automation
