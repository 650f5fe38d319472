// A background thread renders (as the smiley preloader does) while the UI thread draws.
#include <gtest/gtest.h>

#include <thread>

#include "canvas.h"

namespace platform::gdi {
namespace {

using namespace testing;

// Draws a few strings in fresh fonts and returns the resulting pixels.
std::vector<COLORREF> Render(int seed) {
    // Twenty fonts are created, used and deleted; they are 10 to 16 pixels high by (seed+i)%7, and
    // every odd-numbered one is bold. Running this on two threads creates and frees GDI objects
    // concurrently.
    Canvas canvas(120, 40);
    for (int i = 0; i < 20; ++i) {
        HFONT font = CreateFontW(-(10 + (seed + i) % 7), 0, 0, 0, i % 2 != 0 ? FW_BOLD : FW_NORMAL,
                                 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
        HGDIOBJ old = SelectObject(canvas.dc, font);
        RECT box{0, 0, 120, 40};
        DrawTextW(canvas.dc, u"Preloading \u263A smileys", -1, &box, DT_WORDBREAK);
        SelectObject(canvas.dc, old);
        DeleteObject(font);
    }
    TextOutW(canvas.dc, 0, 20, u"system font", 11);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
            pixels.push_back(canvas.At(x, y));
        }
    }
    return pixels;
}

// The reference pixels come from single-threaded runs first. Then a worker renders seed 4 while
// this thread renders seed 1, five rounds each, and each last result must match its reference
// exactly. background is read only after join.
TEST(Threads, ConcurrentDrawingGivesTheSamePixels) {
    const std::vector<COLORREF> expectedA = Render(1);
    const std::vector<COLORREF> expectedB = Render(4);
    std::vector<COLORREF> background;
    std::thread worker([&] {
        for (int round = 0; round < 5; ++round) {
            background = Render(4);
        }
    });
    std::vector<COLORREF> foreground;
    for (int round = 0; round < 5; ++round) {
        foreground = Render(1);
    }
    worker.join();
    EXPECT_EQ(foreground, expectedA);
    EXPECT_EQ(background, expectedB);
}

}  // namespace
}  // namespace platform::gdi
