// Painting into top-level surfaces and composing the screen: pixels and the text map.
#include <algorithm>
#include <array>

#include "user_test_support.h"

using namespace message_sequence;
using user_test::Log;
using user_test::RecorderClass;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;

COLORREF ColorOf(std::uint32_t pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// Fills its client area with the colour kept in its user data and writes its text.
LRESULT CALLBACK SolidProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    PAINTSTRUCT paint{};
    HDC hdc = BeginPaint(hwnd, &paint);
    RECT client{};
    GetClientRect(hwnd, &client);
    HBRUSH brush =
        CreateSolidBrush(ColorOf(static_cast<std::uint32_t>(GetWindowLongW(hwnd, GWL_USERDATA))));
    FillRect(hdc, &client, brush);
    DeleteObject(brush);
    WCHAR text[64];
    const int length = GetWindowTextW(hwnd, text, 64);
    SetBkMode(hdc, TRANSPARENT);
    DrawTextW(hdc, text, length, &client, DT_LEFT | DT_TOP | DT_SINGLELINE);
    EndPaint(hwnd, &paint);
    return 0;
}

class Painting : public user_test::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        user_test::ProcClass(u"Solid", SolidProc);
        RecorderClass(u"WhiteRecorder", 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }

    HWND Solid(HWND parent, RECT rect, std::uint32_t color, LPCWSTR text = u"") {
        HWND hwnd = parent
                        ? CreateChild(parent, rect, u"Solid")
                        : CreateWindowExW(0, u"Solid", text, WS_VISIBLE | WS_POPUP, rect.left,
                                          rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                          nullptr, nullptr, nullptr, nullptr);
        SetWindowLongW(hwnd, GWL_USERDATA, static_cast<LONG_PTR>(color));
        SetWindowTextW(hwnd, text);
        InvalidateRect(hwnd, nullptr, TRUE);
        return hwnd;
    }

    std::uint32_t At(int x, int y) {
        if (platform::user::ScreenDirty()) {
            platform::user::ComposeScreen(screen_);
        }
        return screen_.Row(y)[x];
    }

    const platform::gdi::TextRecord* FindText(const std::u16string& text) {
        platform::user::ComposeScreen(screen_);
        const auto& texts = screen_.Texts();
        auto it = std::find_if(texts.begin(), texts.end(),
                               [&](const auto& record) { return record.text == text; });
        return it == texts.end() ? nullptr : &*it;
    }

    platform::gdi::Surface screen_{240, 320};
};

TEST_F(Painting, ChildrenPaintIntoTheirTopLevelWindowAndTheScreenShowsThem) {
    HWND top = CreateTopLevel(u"WhiteRecorder");
    HWND child = Solid(top, {10, 10, 60, 40}, kRed, u"Hello");
    EXPECT_EQ(At(15, 26 + 15), kRed);
    EXPECT_EQ(At(100, 100), kWhite);
    const auto* hello = FindText(u"Hello");
    ASSERT_TRUE(hello);
    EXPECT_GE(hello->rect.left, 10);
    EXPECT_GE(hello->rect.top, 26 + 10);
    EXPECT_LE(hello->rect.bottom, 26 + 40);
    ShowWindow(child, SW_HIDE);
    EXPECT_EQ(At(15, 26 + 15), kWhite);
    EXPECT_FALSE(FindText(u"Hello"));
}

TEST_F(Painting, TheDesktopShowsWhereNoWindowIs) {
    CreateTopLevel(u"WhiteRecorder");
    const COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
    const std::uint32_t pixel = (static_cast<std::uint32_t>(GetRValue(desktop)) << 16) |
                                (static_cast<std::uint32_t>(GetGValue(desktop)) << 8) |
                                GetBValue(desktop);
    EXPECT_EQ(At(5, 5), pixel);  // the navigation bar's place, empty here
    EXPECT_EQ(At(5, 30), kWhite);
}

TEST_F(Painting, AHigherSiblingStaysOnTopWhenTheOneBelowRepaints) {
    HWND top = CreateTopLevel(u"WhiteRecorder");
    HWND below = Solid(top, {0, 0, 100, 100}, kRed);
    Solid(top, {50, 50, 150, 150}, kBlue);
    EXPECT_EQ(At(75, 26 + 75), kBlue);
    InvalidateRect(below, nullptr, TRUE);
    UpdateWindow(below);
    EXPECT_EQ(At(75, 26 + 75), kBlue);
    EXPECT_EQ(At(25, 26 + 25), kRed);
    InvalidateRect(top, nullptr, TRUE);
    EXPECT_EQ(At(75, 26 + 75), kBlue);
    EXPECT_EQ(At(25, 26 + 25), kRed);
}

TEST_F(Painting, MovingAChildUncoversWhatWasBelowIt) {
    HWND top = CreateTopLevel(u"WhiteRecorder");
    HWND child = Solid(top, {0, 0, 50, 50}, kRed);
    EXPECT_EQ(At(10, 36), kRed);
    MoveWindow(child, 100, 100, 50, 50, TRUE);
    EXPECT_EQ(At(10, 36), kWhite);
    EXPECT_EQ(At(110, 136), kRed);
}

TEST_F(Painting, TopLevelWindowsComposeInZOrderWithTopmostOnesAbove) {
    const RECT work{0, 26, 240, 320};
    HWND green = Solid(nullptr, work, kGreen);
    HWND blue = Solid(nullptr, work, kBlue);
    HWND bar =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, u"Solid", u"", WS_POPUP | WS_VISIBLE, 0,
                        0, 240, 40, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongW(bar, GWL_USERDATA, static_cast<LONG_PTR>(kRed));
    InvalidateRect(bar, nullptr, TRUE);
    EXPECT_EQ(At(100, 100), kBlue);
    EXPECT_EQ(At(100, 30), kRed);
    SetForegroundWindow(green);
    EXPECT_EQ(GetForegroundWindow(), green);
    EXPECT_EQ(At(100, 100), kGreen);
    EXPECT_EQ(At(100, 30), kRed);
    const auto tree = platform::user::SnapshotTopLevel();
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[0].hwnd, bar);
    EXPECT_EQ(tree[1].hwnd, green);
    EXPECT_EQ(tree[2].hwnd, blue);
    EXPECT_TRUE(tree[1].focused);
}

TEST_F(Painting, ErasingHappensOnlyWhenAskedFor) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    Settle();
    InvalidateRect(top, nullptr, FALSE);
    UpdateWindow(top);
    const Sequence kPaintSeq = {{WM_PAINT, kSent}};
    EXPECT_SEQUENCE(Log(), "without erasing", To(top, kPaintSeq));
    InvalidateRect(top, nullptr, TRUE);
    UpdateWindow(top);
    EXPECT_SEQUENCE(Log(), "erasing",
                    To(top, kPaintSeq + Sequence{{WM_ERASEBKGND, kSent | kDefWinProc}}));
    UpdateWindow(top);
    EXPECT_SEQUENCE(Log(), "nothing to paint", {});
}

TEST_F(Painting, TheUpdateRectangleCollectsInvalidationsUntilValidated) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    Settle();
    const RECT a{10, 10, 20, 20};
    const RECT b{30, 5, 40, 15};
    InvalidateRect(top, &a, FALSE);
    InvalidateRect(top, &b, FALSE);
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(top, &update, FALSE));
    EXPECT_TRUE(EqualRect(&update, std::array<RECT, 1>{RECT{10, 5, 40, 20}}.data()));
    ValidateRect(top, nullptr);
    EXPECT_FALSE(GetUpdateRect(top, &update, FALSE));
    const RECT outside{500, 500, 600, 600};
    InvalidateRect(top, &outside, FALSE);
    EXPECT_FALSE(GetUpdateRect(top, &update, FALSE));
}

TEST_F(Painting, ScreenDirtyTellsWhenComposingWouldChangeSomething) {
    HWND top = CreateTopLevel(u"WhiteRecorder");
    platform::user::ComposeScreen(screen_);
    EXPECT_FALSE(platform::user::ScreenDirty());
    InvalidateRect(top, nullptr, TRUE);
    EXPECT_TRUE(platform::user::ScreenDirty());
    platform::user::ComposeScreen(screen_);
    EXPECT_FALSE(platform::user::ScreenDirty());
}

TEST_F(Painting, DrawingThroughGetDCShowsAtOnce) {
    HWND top = CreateTopLevel(u"WhiteRecorder");
    platform::user::ComposeScreen(screen_);
    user_test::FillThroughDC(top, {0, 0, 10, 10}, RGB(255, 0, 0));
    EXPECT_TRUE(platform::user::ScreenDirty());
    EXPECT_EQ(At(5, 26 + 5), kRed);
}

TEST_F(Painting, TheWaitCursorSpinsInTheScreenCentre) {
    CreateTopLevel(u"WhiteRecorder");
    EXPECT_EQ(At(120, 160 - 12), kWhite);
    HCURSOR wait = LoadAnimatedCursor(nullptr, 1, 8, 100);
    ASSERT_TRUE(wait);
    SetCursor(wait);
    EXPECT_EQ(GetCursor(), wait);
    ASSERT_TRUE(platform::user::ScreenDirty());
    platform::user::ComposeScreen(screen_);
    const std::uint32_t first = screen_.Row(160 - 12)[120];
    EXPECT_NE(first, kWhite);
    EXPECT_FALSE(platform::user::ScreenDirty());
    platform::Clock::Get().Advance(100);
    EXPECT_TRUE(platform::user::ScreenDirty());
    platform::user::ComposeScreen(screen_);
    EXPECT_NE(screen_.Row(160 - 12)[120], first);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(At(120, 160 - 12), kWhite);
}

TEST_F(Painting, ScrollingAWindowMovesItsPixelsAndInvalidatesWhatItUncovers) {
    HWND top = CreateTopLevel(u"WhiteRecorder");
    HWND child = Solid(top, {0, 0, 100, 100}, kWhite);
    platform::user::ComposeScreen(screen_);
    user_test::FillThroughDC(child, {0, 50, 100, 60}, RGB(255, 0, 0));
    RECT uncovered{};
    EXPECT_EQ(ScrollWindowEx(child, 0, -20, nullptr, nullptr, nullptr, &uncovered, SW_INVALIDATE),
              SIMPLEREGION);
    EXPECT_TRUE(EqualRect(&uncovered, std::array<RECT, 1>{RECT{0, 80, 100, 100}}.data()));
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(child, &update, FALSE));
    EXPECT_TRUE(EqualRect(&update, &uncovered));
    ValidateRect(child, nullptr);
    EXPECT_EQ(At(50, 26 + 35), kRed);
    EXPECT_EQ(At(50, 26 + 55), kWhite);
}

}  // namespace
