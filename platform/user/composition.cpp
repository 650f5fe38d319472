// The screen: pending paints, then the visible top-level surfaces bottom to top, then the
// wait indicator; and the window tree as the automation driver reads it.
#include <cmath>
#include <numbers>

#include "gdi/rect_math.h"
#include "user/cursors.h"
#include "user/desktop.h"
#include "user/painting.h"
#include "user/system_parameters.h"
#include "win32/user.h"

namespace platform::user {

namespace {

std::optional<int>& LastComposedCursorFrame() {
    static std::optional<int> frame;
    return frame;
}

void FillScreen(gdi::Surface& screen, std::uint32_t pixel) {
    for (int y = 0; y < screen.Height(); ++y) {
        std::uint32_t* row = screen.Row(y);
        std::fill(row, row + screen.Width(), pixel);
    }
    screen.EraseTexts(RECT{0, 0, screen.Width(), screen.Height()});
}

std::uint32_t PixelOf(COLORREF color) {
    return (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

void FillSquare(gdi::Surface& screen, int cx, int cy, int half, std::uint32_t pixel) {
    for (int y = std::max(cy - half, 0); y < std::min(cy + half, screen.Height()); ++y) {
        std::uint32_t* row = screen.Row(y);
        for (int x = std::max(cx - half, 0); x < std::min(cx + half, screen.Width()); ++x) {
            row[x] = pixel;
        }
    }
}

// A ring of dots around the screen centre; the dot of the current frame is dark and the
// two before it fade, so the ring seems to turn.
void DrawWaitIndicator(gdi::Surface& screen, int frame) {
    const int radius = ScaledToDisplay(12);
    const int half = std::max(ScaledToDisplay(2), 1);
    const int cx = screen.Width() / 2;
    const int cy = screen.Height() / 2;
    for (int dot = 0; dot < kWaitCursorFrames; ++dot) {
        const double angle = 2.0 * std::numbers::pi * dot / kWaitCursorFrames;
        const int x = cx + static_cast<int>(std::lround(radius * std::sin(angle)));
        const int y = cy - static_cast<int>(std::lround(radius * std::cos(angle)));
        const int age = (frame - dot + kWaitCursorFrames) % kWaitCursorFrames;
        const std::uint32_t shade = age == 0   ? 0x202020u
                                    : age == 1 ? 0x707070u
                                    : age == 2 ? 0xA0A0A0u
                                               : 0xD0D0D0u;
        FillSquare(screen, x, y, half + 1, 0xFFFFFFu);
        FillSquare(screen, x, y, half, shade);
    }
}

bool HasPendingPaintLocked() {
    return Windows().AnyOf([](const Window& window) {
        return (window.hasUpdate || window.frameDirty) && IsVisibleLocked(&window);
    });
}

WindowSnapshot SnapshotOf(const Window& window) {
    const POINT origin = WindowOriginOnScreenLocked(&window);
    WindowSnapshot snapshot{
        window.handle,
        window.windowClass->name,
        window.text,
        RECT{origin.x, origin.y, origin.x + window.rect.right - window.rect.left,
             origin.y + window.rect.bottom - window.rect.top},
        IsVisibleLocked(&window),
        (window.style & WS_DISABLED) == 0,
        TheDesktop().focus == window.handle,
        {}};
    for (const Window* child : window.children) {
        snapshot.children.push_back(SnapshotOf(*child));
    }
    return snapshot;
}

}  // namespace

bool ScreenDirty() {
    std::lock_guard lock(TheDesktop().mutex);
    return TheDesktop().screenDirty || HasPendingPaintLocked() ||
           WaitCursorFrameLocked() != LastComposedCursorFrame();
}

void ComposeScreen(gdi::Surface& screen) {
    std::vector<HWND> mine;
    {
        std::lock_guard lock(TheDesktop().mutex);
        for (Window* top : TheDesktop().topLevel) {
            if (top->threadId == CurrentThreadId()) {
                mine.push_back(top->handle);
            }
        }
    }
    for (HWND hwnd : mine) {
        PaintNow(hwnd);
    }
    std::lock_guard lock(TheDesktop().mutex);
    Desktop& desktop = TheDesktop();
    FillScreen(screen, PixelOf(GetSysColor(COLOR_BACKGROUND)));
    const RECT whole{0, 0, screen.Width(), screen.Height()};
    for (auto it = desktop.topLevel.rbegin(); it != desktop.topLevel.rend(); ++it) {
        const Window* top = *it;
        if (!(top->style & WS_VISIBLE)) {
            continue;
        }
        const RECT from{0, 0, top->rect.right - top->rect.left, top->rect.bottom - top->rect.top};
        screen.CopyFrom(*top->surface, from, POINT{top->rect.left, top->rect.top}, whole);
    }
    const auto frame = WaitCursorFrameLocked();
    if (frame) {
        DrawWaitIndicator(screen, *frame);
    }
    LastComposedCursorFrame() = frame;
    desktop.screenDirty = false;
}

std::vector<WindowSnapshot> SnapshotTopLevel() {
    std::lock_guard lock(TheDesktop().mutex);
    std::vector<WindowSnapshot> snapshots;
    for (const Window* top : TheDesktop().topLevel) {
        snapshots.push_back(SnapshotOf(*top));
    }
    return snapshots;
}

}  // namespace platform::user
