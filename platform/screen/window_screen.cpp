// The interactive screen: an SDL2 window showing the device screen enlarged `scale` times.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "gdi/rect_math.h"
#include "platform/utf.h"
#include "screen/key_map.h"
#include "screen/screen.h"

namespace platform::screen {

namespace {

// An empty value counts the same as an unset one.
bool HasEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// SDL quietly falls back to drivers that show nothing; those do not count as a display.
bool IsInvisibleDriver(const char* driver) {
    // A null driver name also counts as invisible.
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
           std::strcmp(driver, "dummy") == 0;
}

// SDL_Quit also ends what video started behind the scenes (its D-Bus connection), once no
// other part of the program (sound) still uses SDL.
void QuitVideo() {
    // SDL_WasInit(0) reports the subsystems still running, and 0 means none is left.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(0) == 0) {
        SDL_Quit();
    }
}

// Owns the window, renderer and texture, which the destructor frees in the reverse order of
// creation.
class WindowScreen : public Screen {
  public:
    WindowScreen(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture)
        : window_(window), renderer_(renderer), texture_(texture) {
        // Text input stays on for the window's lifetime so that SDL_TEXTINPUT events arrive for
        // Translate.
        SDL_StartTextInput();
    }
    WindowScreen(const WindowScreen&) = delete;
    WindowScreen& operator=(const WindowScreen&) = delete;

    ~WindowScreen() override {
        SDL_StopTextInput();
        SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        QuitVideo();
    }

    // Only the changed part goes into the texture, which keeps the rest from before.
    void Present(const gdi::Surface& frame, const RECT& changed) override {
        int width = 0;
        int height = 0;
        // The texture has the device size given to OpenWindowScreen. The changed area is clipped
        // to both texture and frame, so a 480-by-640 frame in a 240-by-320 texture updates only
        // its top-left 240 by 320.
        SDL_QueryTexture(texture_, nullptr, nullptr, &width, &height);
        const RECT area = gdi::Intersection(
            changed, RECT{0, 0, std::min(width, frame.Width()), std::min(height, frame.Height())});
        if (gdi::IsEmptyArea(area)) {
            return;
        }
        const SDL_Rect rect{area.left, area.top, area.right - area.left, area.bottom - area.top};
        // The source starts at the first changed pixel, and the pitch is a whole frame row in
        // bytes: 960 for a frame 240 pixels wide.
        if (SDL_UpdateTexture(texture_, &rect, frame.Row(area.top) + area.left,
                              frame.Width() * static_cast<int>(sizeof(std::uint32_t))) != 0) {
            // On failure nothing new is shown, and the texture keeps what it had.
            return;
        }
        Show();
    }

    bool WaitInput(InputEvent& event, int timeoutMs) override {
        // The deadline is fixed once, so host events that translate to nothing do not stretch the
        // wait; the unsigned subtraction below still works when the tick counter wraps.
        const Uint32 deadline = SDL_GetTicks() + static_cast<Uint32>(std::max(timeoutMs, 0));
        for (;;) {
            if (!pending_.empty()) {
                event = pending_.front();
                pending_.pop_front();
                return true;
            }
            const int left =
                timeoutMs < 0 ? -1 : std::max(static_cast<int>(deadline - SDL_GetTicks()), 0);
            SDL_Event host;
            if (SDL_WaitEventTimeout(&host, left) == 0) {
                return false;
            }
            // A wake ends the wait with no event and clears the flag so that the next Wake can
            // post again.
            if (host.type == wakeEvent_) {
                wakePending_ = false;
                return false;
            }
            Translate(host);
            // When the time is used up, one host event that produced nothing ends the call;
            // otherwise the loop keeps waiting until the deadline.
            if (pending_.empty() && left == 0) {
                return false;
            }
        }
    }

    // At most one wake waits in SDL's queue: the window thread reads it before it looks at
    // its own queue again, so a later post needs a new one.
    void Wake() override {
        // A wakeEvent_ of -1 means SDL_RegisterEvents found no free event type, so there is
        // nothing to post. The exchange lets only one wake wait at a time, and a failed push
        // clears the flag so a later Wake can try again.
        if (wakeEvent_ != static_cast<Uint32>(-1) && !wakePending_.exchange(true)) {
            SDL_Event wake{};
            wake.type = wakeEvent_;
            if (SDL_PushEvent(&wake) != 1) {
                wakePending_ = false;
            }
        }
    }

  private:
    void Show() {
        // The whole texture is stretched over the window at the renderer's logical size.
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    void AddPointer(InputType type, int x, int y) { pending_.push_back({type, POINT{x, y}, 0, 0}); }

    // Mouse coordinates arrive in device pixels: the renderer's logical size is the device
    // screen.
    void Translate(const SDL_Event& host) {
        switch (host.type) {
            case SDL_QUIT:
                pending_.push_back({InputType::Quit, {}, 0, 0});
                break;
            case SDL_WINDOWEVENT:
                // An exposed window is repainted from the texture, which still holds the last
                // frame.
                if (host.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    Show();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Only the left button acts as the stylus.
                if (host.button.button == SDL_BUTTON_LEFT) {
                    AddPointer(InputType::PointerDown, host.button.x, host.button.y);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (host.button.button == SDL_BUTTON_LEFT) {
                    AddPointer(InputType::PointerUp, host.button.x, host.button.y);
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion counts only while the left button is held, the same as dragging a stylus.
                if ((host.motion.state & SDL_BUTTON_LMASK) != 0) {
                    AddPointer(InputType::PointerMove, host.motion.x, host.motion.y);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Keys missing from the table are dropped here; printable ones arrive as
                // SDL_TEXTINPUT instead.
                if (const auto vk = VirtualKeyForHostKey(host.key.keysym.sym)) {
                    pending_.push_back(
                        {host.type == SDL_KEYDOWN ? InputType::KeyDown : InputType::KeyUp,
                         {},
                         *vk,
                         0});
                }
                break;
            case SDL_TEXTINPUT:
                // SDL's UTF-8 text becomes UTF-16 units, one Character event each, so a character
                // outside the Basic Multilingual Plane gives two events.
                for (char16_t unit : ToUtf16(host.text.text)) {
                    pending_.push_back({InputType::Character, {}, 0, unit});
                }
                break;
            default:
                break;
        }
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    std::deque<InputEvent> pending_;
    // Registered once per screen when it is constructed; SDL returns -1 when no event types are
    // left.
    const Uint32 wakeEvent_ = SDL_RegisterEvents(1);
    std::atomic<bool> wakePending_{false};
};

}  // namespace

std::unique_ptr<Screen> OpenWindowScreen(const WindowOptions& options, std::string& error) {
    // A driver named by the user skips both the display variables check and the invisible driver
    // check.
    const bool driverChosen = HasEnv("SDL_VIDEODRIVER");
    if (!driverChosen && !HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY")) {
        error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return nullptr;
    }
    // The software renderer on the plain window framebuffer starts fastest.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open the display: ") + SDL_GetError();
        return nullptr;
    }
    // SDL can fall back to an offscreen or dummy driver and succeed, so that result is rejected
    // and video is shut down again.
    if (!driverChosen && IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        QuitVideo();
        error = "no display (SDL found only an invisible video driver)";
        return nullptr;
    }
    // A scale below 1 counts as 1; the default 240 by 320 at scale 2 opens a 480-by-640 window.
    const int scale = std::max(options.scale, 1);
    SDL_Window* window = SDL_CreateWindow("NUV", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          options.width * scale, options.height * scale, 0);
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* texture = renderer != nullptr ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                                   SDL_TEXTUREACCESS_STREAMING,
                                                                   options.width, options.height)
                                               : nullptr;
    if (texture == nullptr) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        // Video is released on this failure path too, just as the destructor releases it.
        QuitVideo();
        return nullptr;
    }
    // The logical size makes SDL scale the texture up to the window and report mouse positions in
    // device pixels.
    SDL_RenderSetLogicalSize(renderer, options.width, options.height);
    return std::make_unique<WindowScreen>(window, renderer, texture);
}

}  // namespace platform::screen
