// Full-screen compose and present on the headless screen: a window that repaints all of
// itself (background, twelve rows of text) under the navigation bar, every frame.
#include <benchmark/benchmark.h>

#include "platform/clock.h"
#include "runtime/display_mode.h"
#include "screen/screen.h"
#include "shell/navigation_bar.h"
#include "user/desktop.h"
#include "win32/windows.h"

namespace {

using namespace platform;

// Paints the whole client area on every WM_PAINT as twelve rows of equal height, alternating two
// system brushes, with one line of text in each row; other messages go to the default procedure.
LRESULT CALLBACK ListLikeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    // Integer division: a client area 300 pixels tall gives rows of 25 pixels.
    const int rowHeight = client.bottom / 12;
    for (int row = 0; row < 12; ++row) {
        RECT line{0, row * rowHeight, client.right, (row + 1) * rowHeight};
        FillRect(dc, &line, GetSysColorBrush(row % 2 == 0 ? COLOR_WINDOW : COLOR_BTNFACE));
        DrawTextW(dc, u"Contact name — online", -1, &line, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    EndPaint(window, &paint);
    return 0;
}

// Measures one compose and present of the whole screen per iteration; the benchmark argument picks
// the display, 0 for 240x320 and 1 for 480x640.
void ComposeAndPresent(benchmark::State& state) {
    const bool vga = state.range(0) != 0;
    gdi::Display() = runtime::DisplayFor(vga);
    // Puts the clock on virtual time starting at 0.
    Clock::Get().UseVirtual(0);
    shell::CreateNavigationBar();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ListLikeProc;
    windowClass.lpszClassName = u"BenchList";
    RegisterClassW(&windowClass);
    HWND window =
        CreateWindowExW(0, u"BenchList", u"Bench", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    const auto& display = gdi::Display();
    gdi::Surface frame(display.width, display.height);
    screen::HeadlessScreen screen;

    for (auto _ : state) {
        // Invalidating with erase each iteration gives the next compose a full window to repaint.
        InvalidateRect(window, nullptr, TRUE);
        // ComposeScreen draws into `frame`, and what it returns is handed to Present with the
        // frame, as the changed area.
        screen.Present(frame, user::ComposeScreen(frame));
    }
    // One item is one presented frame.
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(vga ? "480x640" : "240x320");

    // Teardown mirrors set-up in reverse; PumpUntilIdle handles what destroying the window and the
    // bar left queued before the clock goes back to real time.
    DestroyWindow(window);
    UnregisterClassW(u"BenchList", nullptr);
    shell::DestroyNavigationBar();
    user::PumpUntilIdle();
    Clock::Get().UseReal();
}
BENCHMARK(ComposeAndPresent)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
