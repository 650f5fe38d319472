// Where composed frames go and where the user's input comes from. The runtime talks to one
// Screen and never knows which backend runs.
#pragma once

#include <memory>
#include <string>

#include "platform/surface.h"
#include "win32/types.h"

namespace platform::screen {

enum class InputType {
    PointerDown,  // stylus or mouse pressed at `point` (screen pixels)
    PointerMove,  // moved while pressed
    PointerUp,
    KeyDown,  // `virtualKey`
    KeyUp,
    Character,  // typed text, one UTF-16 unit in `character`
    Quit,       // the user closed the screen
};

struct InputEvent {
    InputType type = InputType::Quit;
    POINT point{};
    UINT virtualKey = 0;
    char16_t character = 0;
};

class Screen {
  public:
    virtual ~Screen() = default;
    // `changed` (one rectangle, maybe empty) is what differs from the frame presented before;
    // the first frame and one of a new size come whole.
    virtual void Present(const gdi::Surface& frame, const RECT& changed) = 0;
    // Waits up to `timeoutMs` (0: only looks; negative: without a limit) for the next input
    // event; false if none came, or Wake was called.
    virtual bool WaitInput(InputEvent& event, int timeoutMs) = 0;
    // Thread-safe: makes the WaitInput under way, or else the next one, return.
    virtual void Wake() = 0;
};

// Has no input. Keeps a copy of the last frame when made to (for those who read it back);
// a headless run that nobody reads spends no screen's worth of memory on copies.
class HeadlessScreen : public Screen {
  public:
    enum class Frames { Kept, Dropped };
    explicit HeadlessScreen(Frames frames = Frames::Kept) : frames_(frames) {}
    void Present(const gdi::Surface& frame, const RECT& changed) override;
    bool WaitInput(InputEvent& event, int timeoutMs) override;
    void Wake() override {}
    // Empty (0 x 0) until the first Present, and always when frames are dropped.
    const gdi::Surface& LastFrame() const { return lastFrame_; }

  private:
    Frames frames_;
    gdi::Surface lastFrame_{0, 0};
};

struct WindowOptions {
    int width = 240;  // the device screen in pixels
    int height = 320;
    int scale = 1;  // window pixels per device pixel
};

// An SDL2 window. On failure returns nullptr and sets `error` to one line saying why
// (for example that there is no display).
std::unique_ptr<Screen> OpenWindowScreen(const WindowOptions& options, std::string& error);

}  // namespace platform::screen
