// SHRecognizeGesture with the ring of dots that fills while the stylus is held.
#include "platform/testing/press_duration.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "controls/nested_loop.h"
#include "controls/shell_font.h"
#include "platform/clock.h"
#include "platform/hold_time.h"
#include "win32/aygshell.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace platform::aygshell {

namespace {

// The ring's dots, lit one by one as the hold time passes.
constexpr int kDots = 8;
constexpr UINT kFeedbackTimerMs = 50;
constexpr int kMoveTolerance = 5;  // pixels at 96 dpi

// A one-shot press length set by ExpectPressDuration; the next recognized gesture takes it and
// clears it. An empty value counts as 0 ms, which is a tap.
std::optional<std::uint32_t>& ExpectedPress() {
    static std::optional<std::uint32_t> expected;
    return expected;
}

// When set, presses are decided by ExpectedPress instead of real time, even on a real clock.
bool& PressesScripted() {
    static bool scripted = false;
    return scripted;
}

int RingRadius() {
    return controls::ScaleToScreen(14);
}

// Lights `lit` of the ring's dots around `centre` (client coordinates of `hwnd`).
void DrawRing(HWND hwnd, POINT centre, int lit) {
    // Draws straight onto the window's device context outside WM_PAINT, so the next repaint of
    // that area removes the ring.
    HDC dc = GetDC(hwnd);
    const int radius = RingRadius();
    const int dot = std::max(2, controls::ScaleToScreen(3));
    HBRUSH on = CreateSolidBrush(RGB(0xD0, 0x20, 0x20));
    HBRUSH off = CreateSolidBrush(RGB(0xC0, 0xC0, 0xC0));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    for (int i = 0; i < kDots; ++i) {
        // Starts a quarter turn back, so dot 0 is at the top. Because y grows downward, rising
        // angles go clockwise: dot 2, at angle 0, sits to the right of the centre.
        const double angle = 2.0 * 3.14159265358979 * i / kDots - 3.14159265358979 / 2;
        const int x = centre.x + static_cast<int>(std::lround(radius * std::cos(angle)));
        const int y = centre.y + static_cast<int>(std::lround(radius * std::sin(angle)));
        HGDIOBJ oldBrush = SelectObject(dc, i < lit ? on : off);
        // The +1 on the right and bottom makes each dot 2*dot+1 pixels across, centred on x and y.
        Ellipse(dc, x - dot, y - dot, x + dot + 1, y + dot + 1);
        SelectObject(dc, oldBrush);
    }
    SelectObject(dc, oldPen);
    DeleteObject(on);
    DeleteObject(off);
    ReleaseDC(hwnd, dc);
}

void EraseRing(HWND hwnd, POINT centre) {
    // A square reaching past the radius, so the dots' outer edges are repainted too, with the
    // background erased.
    const int reach = RingRadius() + controls::ScaleToScreen(4);
    const RECT area{centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach};
    InvalidateRect(hwnd, &area, TRUE);
}

// Real time: wait for the release, a move away or the hold time, filling the ring.
bool WaitForHold(HWND hwnd, POINT down, std::uint32_t holdMs) {
    const std::uint32_t start = GetTickCount();
    bool released = false;
    bool moved = false;
    bool held = false;
    const int tolerance = controls::ScaleToScreen(kMoveTolerance);
    // A thread timer: with no window, its WM_TIMER has a null hwnd and the returned id in wParam,
    // which is how it is recognised below.
    const UINT_PTR timer = SetTimer(nullptr, 0, kFeedbackTimerMs, nullptr);
    controls::RunNestedLoop(
        [&](MSG& msg) {
            if (msg.message == WM_LBUTTONUP) {
                released = true;
                return false;  // the release still reaches its window
            }
            if (msg.message == WM_MOUSEMOVE && msg.hwnd == hwnd) {
                // Distance is measured on each axis separately, not along a straight line.
                moved = std::abs(GET_X_LPARAM(msg.lParam) - down.x) > tolerance ||
                        std::abs(GET_Y_LPARAM(msg.lParam) - down.y) > tolerance;
                return true;
            }
            if (msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == timer) {
                const std::uint32_t elapsed = GetTickCount() - start;
                // Lit dots are elapsed * 8 / holdMs, capped at 8: with holdMs 500 and 250 ms gone,
                // 4 dots are lit. max(1u, holdMs) keeps a zero hold time from dividing by zero.
                held = elapsed >= holdMs;
                DrawRing(hwnd, down,
                         static_cast<int>(std::min<std::uint32_t>(
                             kDots, elapsed * kDots / std::max(1u, holdMs))));
                return true;
            }
            return false;
        },
        [&] { return released || moved || held || !IsWindow(hwnd); });
    KillTimer(nullptr, timer);
    if (IsWindow(hwnd)) {
        EraseRing(hwnd, down);
    }
    return held && !released && !moved;
}

}  // namespace

void ExpectPressDuration(std::uint32_t holdMs) {
    ExpectedPress() = holdMs;
}

void ScriptPresses(bool scripted) {
    PressesScripted() = scripted;
}

}  // namespace platform::aygshell

// Returns GN_CONTEXTMENU for a press held for the hold time and 0 otherwise. It accepts either
// structure size and requires the left button to be down, which GetKeyState shows as a negative
// value.
DWORD SHRecognizeGesture(SHRGINFO* info) {
    using namespace platform;
    if (info == nullptr ||
        (info->cbSize != sizeof(SHRGINFO) && info->cbSize != kDeviceGestureInfoSize) ||
        !IsWindow(info->hwndClient) || GetKeyState(VK_LBUTTON) >= 0) {
        return 0;
    }
    // SHRG_LONGDELAY doubles the tap-and-hold time.
    const std::uint32_t holdMs = shell::kTapAndHoldMs * ((info->dwFlags & SHRG_LONGDELAY) ? 2 : 1);
    bool held = false;
    // Under a virtual clock or scripted presses nothing waits: the expected length decides at
    // once, and a missing one counts as a tap.
    if (Clock::Get().IsVirtual() || aygshell::PressesScripted()) {
        // The driver told us how long this press lasts; the ring is shown full meanwhile.
        const std::uint32_t lasts = aygshell::ExpectedPress().value_or(0);
        aygshell::ExpectedPress().reset();
        held = lasts >= holdMs;
        if (held && !(info->dwFlags & SHRG_NOANIMATION)) {
            // Unless animation is off, the full ring is drawn and invalidated at once, so it stays
            // visible until the next paint.
            aygshell::DrawRing(info->hwndClient, info->ptDown, aygshell::kDots);
            aygshell::EraseRing(info->hwndClient, info->ptDown);
        }
    } else {
        held = aygshell::WaitForHold(info->hwndClient, info->ptDown, holdMs);
    }
    if (!held) {
        return 0;
    }
    // Without SHRG_RETURNCMD the window also gets WM_CONTEXTMENU at the press point in screen
    // coordinates, each cut to 16 bits. The return value is the same either way.
    if (!(info->dwFlags & SHRG_RETURNCMD)) {
        POINT screen = info->ptDown;
        ClientToScreen(info->hwndClient, &screen);
        SendMessageW(info->hwndClient, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(info->hwndClient),
                     MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    }
    return GN_CONTEXTMENU;
}
