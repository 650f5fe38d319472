// The drawn vertical scroll bar: its information, how it comes and goes, its look and the
// WM_VSCROLL requests its taps send.
#include <cctype>
#include <ostream>
#include <string>

#include "user_test_support.h"

using namespace message_sequence;
using platform::user::InjectPointer;
using platform::user::PointerAction;

namespace {

// The scroll requests and size changes of the "Scrolled" windows.
Recorder& Scrolled() {
    // One recorder for every "Scrolled" window; the fixture clears it, because Settle clears only
    // the shared log.
    static Recorder recorder;
    return recorder;
}

LRESULT CALLBACK ScrolledProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only scroll requests and size changes are recorded; every message still gets default
    // handling.
    if (message == WM_VSCROLL || message == WM_SIZE) {
        Scrolled().Received(hwnd, message, wParam, lParam);
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The code goes in the low word and the position in the high word; Request(SB_THUMBTRACK, 40)
// expects MAKEWPARAM(SB_THUMBTRACK, 40).
Message Request(WORD code, WORD position = 0) {
    return {WM_VSCROLL, kSent | kWParam, MAKEWPARAM(code, position)};
}

class ScrollBar : public user_test::WindowTest {
  protected:
    // The parent has a white background so client pixels can be checked. The list starts with
    // range 0..99, page 20, position 0. The clear after Settle drops the creation and
    // range-setting WM_SIZE and WM_VSCROLL entries.
    void SetUp() override {
        WindowTest::SetUp();
        Scrolled().Clear();
        user_test::ProcClass(u"Scrolled", ScrolledProc, 0,
                             static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        top_ = CreateTopLevel(u"Scrolled");
        // 100 x 200 at the work area's top left: the bar is x 87..100 on screen.
        list_ = CreateChild(top_, {0, 0, 100, 200}, u"Scrolled", WS_VISIBLE | WS_VSCROLL);
        SetRange(0, 99, 20, 0);
        Settle();
        Scrolled().Clear();
    }

    void SetRange(int min, int max, UINT page, int pos) {
        // SIF_ALL sets range, page and position together; TRUE asks for a redraw.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, min, max, page, pos, 0};
        SetScrollInfo(list_, SB_VERT, &info, TRUE);
    }

    void TapAt(POINT window) {
        // Window y becomes screen y by the same 26-pixel offset used by every test here; x needs
        // none.
        const POINT screen{window.x, window.y + 26};
        InjectPointer(PointerAction::Down, screen);
        InjectPointer(PointerAction::Up, screen);
        // Pumping delivers the WM_VSCROLL requests the tap caused before the caller checks
        // Scrolled().
        platform::user::PumpUntilIdle();
    }

    HWND top_ = nullptr;
    HWND list_ = nullptr;
};

TEST_F(ScrollBar, TheBarTakesItsWidthFromTheClientArea) {
    RECT client{};
    GetClientRect(list_, &client);
    // The bar takes 13 pixels, so the client is 87 wide and keeps its full 200 height.
    EXPECT_EQ(client.right, 100 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(client.bottom, 200);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 13);
}

TEST_F(ScrollBar, PositionsAreClampedToTheRangeLessThePage) {
    struct Case {
        int requested;
        int expected;
    };
    // The largest position is max - page + 1 = 99 - 20 + 1 = 80, so 81 and 1000 become 80 and -5
    // becomes 0.
    for (const auto& c : {Case{-5, 0}, Case{50, 50}, Case{80, 80}, Case{81, 80}, Case{1000, 80}}) {
        EXPECT_EQ(SetScrollPos(list_, SB_VERT, c.requested, TRUE) >= 0, true);
        EXPECT_EQ(GetScrollPos(list_, SB_VERT), c.expected) << c.requested;
    }
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(list_, SB_VERT, &info));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 99);
    EXPECT_EQ(info.nPage, 20u);
    int min = -1;
    int max = -1;
    EXPECT_TRUE(GetScrollRange(list_, SB_VERT, &min, &max));
    EXPECT_EQ(max, 99);
    // The expected return for the horizontal bar is 0.
    EXPECT_EQ(SetScrollInfo(list_, SB_HORZ, &info, TRUE), 0);
}

TEST_F(ScrollBar, TapsOnArrowsAndTrackAskForLinesAndPages) {
    struct Case {
        const char* name;
        int pos;
        POINT tap;  // window coordinates
        WORD code;
    };
    // The arrows fill 0..13 and 187..200. The thumb is 34 px with 140 px of travel: at position 80
    // it spans 153..187, so y 60 lies above it; at position 0 it spans 13..47, so y 100 lies below
    // it.
    const Case cases[] = {
        {"up arrow", 40, {93, 5}, SB_LINEUP},
        {"down arrow", 40, {93, 195}, SB_LINEDOWN},
        {"track above the thumb", 80, {93, 60}, SB_PAGEUP},
        {"track below the thumb", 0, {93, 100}, SB_PAGEDOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetScrollPos(list_, SB_VERT, c.pos, TRUE);
        Scrolled().Clear();
        TapAt(c.tap);
        // Each tap gives its request on the press and SB_ENDSCROLL on the release.
        EXPECT_SEQUENCE(Scrolled(), c.name, To(list_, {Request(c.code), Request(SB_ENDSCROLL)}));
    }
}

TEST_F(ScrollBar, DraggingTheThumbTracksAndThenSetsThePosition) {
    // Track 13..187 (174 px), thumb 174 * 20 / 100 = 34 px, so 140 px of travel for 80.
    InjectPointer(PointerAction::Down, {93, 26 + 20});
    InjectPointer(PointerAction::Move, {93, 26 + 20 + 70});
    InjectPointer(PointerAction::Move, {93, 26 + 20 + 500});
    InjectPointer(PointerAction::Up, {93, 26 + 20 + 500});
    platform::user::PumpUntilIdle();
    EXPECT_SEQUENCE(Scrolled(), "drag",
                    To(list_, {Request(SB_THUMBTRACK, 40), Request(SB_THUMBTRACK, 80),
                               Request(SB_THUMBPOSITION, 80), Request(SB_ENDSCROLL)}));
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(list_, SB_VERT, &info);
    EXPECT_EQ(info.nTrackPos, 80);
    // Track position follows the drag, but ScrolledProc never calls SetScrollPos, so the position
    // stays 0.
    EXPECT_EQ(info.nPos, 0);  // the window decides what to do with the request
}

TEST_F(ScrollBar, TheBarAppearsWithARangeAndGoesWhenTheRangeIsEmpty) {
    // Made without WS_VSCROLL. The clear drops its creation WM_SIZE.
    HWND plain = CreateChild(top_, {100, 0, 200, 100}, u"Scrolled");
    Scrolled().Clear();
    // A nonempty range adds the style and narrows the client to 100 - 13 = 87. Range 0..0 counts
    // as empty, so the bar goes and the width is 100 again.
    SetScrollRange(plain, SB_VERT, 0, 500, TRUE);
    EXPECT_TRUE(GetWindowLongW(plain, GWL_STYLE) & WS_VSCROLL);
    EXPECT_SEQUENCE(Scrolled(), "the bar appears",
                    To(plain, {{WM_SIZE, kSent | kLParam, 0, MAKELPARAM(100 - 13, 100)}}));
    SetScrollRange(plain, SB_VERT, 0, 0, TRUE);
    EXPECT_FALSE(GetWindowLongW(plain, GWL_STYLE) & WS_VSCROLL);
    EXPECT_SEQUENCE(Scrolled(), "the bar goes",
                    To(plain, {{WM_SIZE, kSent | kLParam, 0, MAKELPARAM(100, 100)}}));
}

TEST_F(ScrollBar, TheBarIsDrawnWithItsThumb) {
    platform::gdi::Surface screen(240, 320);
    platform::user::ComposeScreen(screen);
    // Adds the 26-pixel offset to reach the list's row on the surface.
    const auto pixel = [&](int x, int y) { return screen.Row(26 + y)[x]; };
    // COLORREF keeps red in its low byte, while surface pixels are compared as 0xRRGGBB, so the
    // channels are repacked.
    const auto rgb = [](COLORREF c) {
        return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
               (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
    };
    // At position 0 the thumb spans 13..47, so y 30 is thumb and y 120 is track. At 80 it spans
    // 153..187, so the two swap roles at y 30 and y 170.
    EXPECT_EQ(pixel(93, 30), rgb(GetSysColor(COLOR_BTNFACE)));     // thumb
    EXPECT_EQ(pixel(93, 120), rgb(GetSysColor(COLOR_SCROLLBAR)));  // track
    EXPECT_EQ(pixel(50, 120), 0xFFFFFFu);                          // client
    SetScrollPos(list_, SB_VERT, 80, TRUE);
    platform::user::ComposeScreen(screen);
    EXPECT_EQ(pixel(93, 30), rgb(GetSysColor(COLOR_SCROLLBAR)));
    EXPECT_EQ(pixel(93, 170), rgb(GetSysColor(COLOR_BTNFACE)));
}

// A frame drawn again with the look it had keeps the pixels it left, so each case changes
// what lies there or what it must look like, and the frame drawn again must show it.
struct FrameChange {
    const char* name;
    // Changes the pixels or the state behind the frame; the test then forces a frame redraw.
    void (*change)(HWND top, HWND list);
    POINT at;  // the list's window coordinates
    // A system colour index for GetSysColor, expected at the given point.
    int color;
};

const FrameChange kFrameChanges[] = {
    {"drawn over through its parent's DC",
     [](HWND top, HWND) {
         // Paints red over the area the bar occupies, so a redraw that kept the old pixels would
         // leave red at the bar.
         user_test::FillThroughDC(top, {0, 0, 100, 200}, RGB(255, 0, 0));
     },
     {93, 120},
     COLOR_SCROLLBAR},
    {"drawn over through a DC its parent held while the frame was drawn",
     [](HWND top, HWND list) {
         // The parent's DC is held across the frame redraw and used to blacken the bar afterwards,
         // so the forced redraw must restore the track colour.
         HDC hdc = GetDC(top);
         RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
         const RECT bar{87, 0, 100, 200};
         FillRect(hdc, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
         ReleaseDC(top, hdc);
     },
     {93, 120},
     COLOR_SCROLLBAR},
    {"moved by its parent's scrolling",
     [](HWND top, HWND) { ScrollWindowEx(top, 0, 50, nullptr, nullptr, nullptr, nullptr, 0); },
     {93, 55},
     COLOR_SCROLLBAR},
    {"scrolled",
     [](HWND, HWND list) { SetScrollPos(list, SB_VERT, 80, FALSE); },
     {93, 30},
     COLOR_SCROLLBAR},
    {"disabled", [](HWND, HWND list) { EnableWindow(list, FALSE); }, {93, 5}, COLOR_GRAYTEXT},
    {"made shorter",
     [](HWND, HWND list) {
         // At 150 tall the down arrow spans 137..150, so y 143 falls on it and is expected in the
         // button-text colour.
         SetWindowPos(list, nullptr, 0, 0, 100, 150, SWP_NOZORDER | SWP_NOMOVE);
     },
     {93, 143},
     COLOR_BTNTEXT},
    {"moved",
     [](HWND, HWND list) { SetWindowPos(list, nullptr, 20, 0, 0, 0, SWP_NOZORDER | SWP_NOSIZE); },
     {113, 120},
     COLOR_SCROLLBAR},
    {"given a border",
     [](HWND, HWND list) {
         // The style change alone is not applied to the frame; SWP_FRAMECHANGED makes it take
         // effect, and the corner pixel must then be frame-coloured.
         SetWindowLongW(list, GWL_STYLE, GetWindowLongW(list, GWL_STYLE) | WS_BORDER);
         SetWindowPos(list, nullptr, 0, 0, 0, 0,
                      SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
     },
     {0, 0},
     COLOR_WINDOWFRAME},
};

// Lets googletest print a case by its name rather than as raw bytes.
void PrintTo(const FrameChange& change, std::ostream* out) {
    *out << change.name;
}

class FrameDrawnAgain : public ScrollBar, public ::testing::WithParamInterface<FrameChange> {};

TEST_P(FrameDrawnAgain, ShowsWhatChangedUnderItOrInIt) {
    platform::gdi::Surface screen(240, 320);
    // The first composition fills the surface with the old look; the second must show the change
    // once the frame is redrawn.
    platform::user::ComposeScreen(screen);
    GetParam().change(top_, list_);
    RedrawWindow(list_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    platform::user::ComposeScreen(screen);
    const COLORREF c = GetSysColor(GetParam().color);
    EXPECT_EQ(screen.Row(26 + GetParam().at.y)[GetParam().at.x],
              (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
                  (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c));
}

INSTANTIATE_TEST_SUITE_P(Changes, FrameDrawnAgain, ::testing::ValuesIn(kFrameChanges),
                         [](const ::testing::TestParamInfo<FrameChange>& change) {
                             std::string name = change.param.name;
                             // Test names keep only letters and digits, so "made shorter" becomes
                             // "madeshorter".
                             std::erase_if(name, [](char c) { return !std::isalnum(c); });
                             return name;
                         });

// A long history has a range of many millions of pixels: the thumb still sits where the
// position is, and a drag still maps onto the whole range.
TEST_F(ScrollBar, RangesOfMillionsKeepTheThumbAndTheDragInProportion) {
    // Track 13..187, the thumb at its least height of 8, so 166 px of travel.
    constexpr int kLast = 99'999'800;
    // The largest position is 99,999,999 - 200 + 1 = 99,999,800, the end of the range. The
    // proportional thumb would be far below one pixel, so the least height of 8 applies and the
    // thumb spans 179..187.
    SetRange(0, 99'999'999, 200, kLast);
    Settle();
    platform::gdi::Surface screen(240, 320);
    platform::user::ComposeScreen(screen);
    const auto pixel = [&](int x, int y) { return screen.Row(26 + y)[x]; };
    // The button face colour repacked as 0xRRGGBB to compare with surface pixels.
    const std::uint32_t face =
        (static_cast<std::uint32_t>(GetRValue(GetSysColor(COLOR_BTNFACE))) << 16) |
        (static_cast<std::uint32_t>(GetGValue(GetSysColor(COLOR_BTNFACE))) << 8) |
        GetBValue(GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(pixel(93, 183), face) << "the thumb is at the end of the track";
    EXPECT_NE(pixel(93, 100), face);

    Scrolled().Clear();
    InjectPointer(PointerAction::Down, {93, 26 + 183});
    // 83 px up is half of the 166 px of travel, so the track position should be near kLast / 2.
    InjectPointer(PointerAction::Move, {93, 26 + 183 - 83});
    InjectPointer(PointerAction::Up, {93, 26 + 183 - 83});
    platform::user::PumpUntilIdle();
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(list_, SB_VERT, &info);
    // The tolerance kLast / 166, about 602,408, is the range one pixel of travel covers.
    EXPECT_NEAR(info.nTrackPos, kLast / 2, kLast / 166) << "halfway along the track";
}

}  // namespace
