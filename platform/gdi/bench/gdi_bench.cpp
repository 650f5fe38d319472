// Throughput of the drawing paths a screen repaint leans on.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/surface.h"
#include "win32/gdi.h"

namespace {

using platform::gdi::Surface;

// A 240 by 320 surface with a DC over all of it; surface is declared before dc, so it exists when
// CreateSurfaceDC receives it, and the destructor frees only the DC.
struct Screen {
    Screen()
        : surface(std::make_shared<Surface>(240, 320)),
          dc(platform::gdi::CreateSurfaceDC(surface, POINT{0, 0}, RECT{0, 0, 240, 320})) {}
    ~Screen() { DeleteDC(dc); }
    std::shared_ptr<Surface> surface;
    HDC dc;
};

void DrawTextShortString(benchmark::State& state) {
    Screen screen;
    // A negative height asks for a character height of 12 rather than a cell height.
    HFONT font =
        CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
    HGDIOBJ old = SelectObject(screen.dc, font);
    SetBkMode(screen.dc, TRANSPARENT);
    RECT row{0, 0, 240, 20};
    for (auto _ : state) {
        // -1 means the string is measured up to its terminator.
        benchmark::DoNotOptimize(DrawTextW(screen.dc, u"Alice (online)", -1, &row,
                                           DT_LEFT | DT_VCENTER | DT_SINGLELINE));
    }
    SelectObject(screen.dc, old);
    DeleteObject(font);
}
BENCHMARK(DrawTextShortString);

void BitBltFullScreen(benchmark::State& state) {
    Screen screen;
    HDC memory = CreateCompatibleDC(screen.dc);
    HBITMAP bitmap = CreateCompatibleBitmap(screen.dc, 240, 320);
    HGDIOBJ old = SelectObject(memory, bitmap);
    for (auto _ : state) {
        // With equal sizes and SRCCOPY, this BitBlt takes the direct CopyFrom path in blits.cpp
        // rather than the per-pixel one.
        benchmark::DoNotOptimize(BitBlt(screen.dc, 0, 0, 240, 320, memory, 0, 0, SRCCOPY));
    }
    // The old bitmap goes back into the memory DC before the bitmap is deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}
BENCHMARK(BitBltFullScreen);

void FillRectFullScreen(benchmark::State& state) {
    Screen screen;
    HBRUSH brush = CreateSolidBrush(RGB(200, 220, 255));
    const RECT all{0, 0, 240, 320};
    for (auto _ : state) {
        benchmark::DoNotOptimize(FillRect(screen.dc, &all, brush));
    }
    DeleteObject(brush);
}
BENCHMARK(FillRectFullScreen);

}  // namespace
