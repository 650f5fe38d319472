// Composing a full screen: a top-level window with a grid of children, all repainted.
#include <benchmark/benchmark.h>

#include "user/desktop.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace {

// Fills its whole client area with the highlight brush on each WM_PAINT, so every window repaints
// all its pixels; every other message gets the default handling.
LRESULT CALLBACK FilledProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint{};
        HDC hdc = BeginPaint(hwnd, &paint);
        RECT client{};
        GetClientRect(hwnd, &client);
        FillRect(hdc, &client, GetSysColorBrush(COLOR_HIGHLIGHT));
        EndPaint(hwnd, &paint);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void ComposeFullScreen(benchmark::State& state) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = FilledProc;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = u"Filled";
    RegisterClassW(&wc);
    HWND top = CreateWindowExW(0, u"Filled", u"", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 4; ++column) {
            // A 4 by 10 grid of 56 by 25 windows with gaps: columns start at 2, 62, 122 and 182,
            // rows every 29 pixels, so the last row spans 263 to 288 inside 320.
            CreateWindowExW(0, u"Filled", u"", WS_CHILD | WS_VISIBLE, column * 60 + 2, row * 29 + 2,
                            56, 25, top, nullptr, nullptr, nullptr);
        }
    }
    platform::gdi::Surface screen(240, 320);
    for (auto _ : state) {
        // Marks the top window for repaint with erase on each iteration, so every compose has
        // pending painting to do instead of an unchanged screen.
        InvalidateRect(top, nullptr, TRUE);
        platform::user::ComposeScreen(screen);
        // Reads one pixel at the surface centre, so the composed result counts as used.
        benchmark::DoNotOptimize(screen.Row(160)[120]);
    }
    DestroyWindow(top);
}
BENCHMARK(ComposeFullScreen);

}  // namespace
