// Painting into top-level surfaces and composing the screen: pixels and the text map.
#include <algorithm>
#include <array>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "user_test_support.h"

using namespace message_sequence;
using user_test::Log;
using user_test::RecorderClass;

namespace {

// Colours are packed as 0xRRGGBB, the form the surface's rows hold and At returns.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;

// Splits a 0xRRGGBB value into the bytes RGB takes. For example, kRed 0xFF0000 gives RGB(255, 0,
// 0).
COLORREF ColorOf(std::uint32_t pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// Fills its client area with the colour kept in its user data and writes its text.
LRESULT CALLBACK SolidProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Every message other than WM_PAINT goes to the default procedure, which includes erasing the
    // background.
    if (message != WM_PAINT) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    PAINTSTRUCT paint{};
    HDC hdc = BeginPaint(hwnd, &paint);
    RECT client{};
    GetClientRect(hwnd, &client);
    // The colour comes from GWL_USERDATA, which Solid and the tests set before invalidating.
    HBRUSH brush =
        CreateSolidBrush(ColorOf(static_cast<std::uint32_t>(GetWindowLongW(hwnd, GWL_USERDATA))));
    FillRect(hdc, &client, brush);
    DeleteObject(brush);
    // Reads at most 63 characters plus the terminator, and draws only the length actually
    // returned.
    WCHAR text[64];
    const int length = GetWindowTextW(hwnd, text, 64);
    // A transparent background keeps the fill behind the letters.
    SetBkMode(hdc, TRANSPARENT);
    DrawTextW(hdc, text, length, &client, DT_LEFT | DT_TOP | DT_SINGLELINE);
    EndPaint(hwnd, &paint);
    return 0;
}

// Takes its update without drawing: whatever its pixels show, someone else left there.
LRESULT CALLBACK UnpaintedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // BeginPaint and EndPaint validate the update region, so the window is not asked to paint
    // again, while its pixels stay as they were.
    if (message != WM_PAINT) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    PAINTSTRUCT paint{};
    BeginPaint(hwnd, &paint);
    EndPaint(hwnd, &paint);
    return 0;
}

// The fixture registers the three window classes before each test. At and FindText read the
// windows through screen_.
class Painting : public user_test::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        user_test::ProcClass(u"Solid", SolidProc);
        // WhiteRecorder logs like Recorder and has a white background brush, so an erase of it
        // leaves kWhite.
        RecorderClass(u"WhiteRecorder", 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        user_test::ProcClass(u"Unpainted", UnpaintedProc);
    }

    // Makes a shown child of parent, or, with no parent, a popup whose rect is turned into x, y,
    // width and height. Either way, it sets the colour and text and invalidates with erase, so the
    // next compose shows the window painted.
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
        // Composes only when something changed, so reads in a row reuse one compose.
        if (platform::user::ScreenDirty()) {
            platform::user::ComposeScreen(screen_);
        }
        // Row takes y and indexing takes x, giving a 0xRRGGBB value.
        return screen_.Row(y)[x];
    }

    // Always composes first. Returns the first text record whose text matches, or null, and the
    // pointer refers into screen_'s own records.
    const platform::gdi::TextRecord* FindText(const std::u16string& text) {
        platform::user::ComposeScreen(screen_);
        const auto& texts = screen_.Texts();
        auto it = std::find_if(texts.begin(), texts.end(),
                               [&](const auto& record) { return record.text == text; });
        return it == texts.end() ? nullptr : &*it;
    }

    // 240 pixels wide and 320 high, matching the coordinates the tests use.
    platform::gdi::Surface screen_{240, 320};
};

TEST_F(Painting, ChildrenPaintIntoTheirTopLevelWindowAndTheScreenShowsThem) {
    HWND top = CreateTopLevel(u"WhiteRecorder");
    HWND child = Solid(top, {10, 10, 60, 40}, kRed, u"Hello");
    // Top-level client areas start 26 pixels down the screen. So the child's client point (15, 15)
    // is read at screen (15, 41), inside the child's 10 to 60 by 10 to 40.
    EXPECT_EQ(At(15, 26 + 15), kRed);
    EXPECT_EQ(At(100, 100), kWhite);
    const auto* hello = FindText(u"Hello");
    ASSERT_TRUE(hello);
    EXPECT_GE(hello->rect.left, 10);
    // The text lies inside the child, which spans screen rows 36 to 66.
    EXPECT_GE(hello->rect.top, 26 + 10);
    EXPECT_LE(hello->rect.bottom, 26 + 40);
    ShowWindow(child, SW_HIDE);
    // Hiding the child shows the parent's white again and takes its text out of the text map.
    EXPECT_EQ(At(15, 26 + 15), kWhite);
    EXPECT_FALSE(FindText(u"Hello"));
}

TEST_F(Painting, TheDesktopShowsWhereNoWindowIs) {
    CreateTopLevel(u"WhiteRecorder");
    const COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
    // Turns the COLORREF into the 0xRRGGBB form At returns.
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
    // Client point (75, 75) lies in both siblings. The blue one, created later, is above.
    EXPECT_EQ(At(75, 26 + 75), kBlue);
    InvalidateRect(below, nullptr, TRUE);
    // Repainting the lower sibling must not paint over the part of it covered by the higher one.
    UpdateWindow(below);
    EXPECT_EQ(At(75, 26 + 75), kBlue);
    EXPECT_EQ(At(25, 26 + 25), kRed);
    // Repainting the parent too leaves both children's pixels in place.
    InvalidateRect(top, nullptr, TRUE);
    EXPECT_EQ(At(75, 26 + 75), kBlue);
    EXPECT_EQ(At(25, 26 + 25), kRed);
}

TEST_F(Painting, MovingAChildUncoversWhatWasBelowIt) {
    HWND top = CreateTopLevel(u"WhiteRecorder");
    HWND child = Solid(top, {0, 0, 50, 50}, kRed);
    // Screen (10, 36) is client (10, 10), the child's old top-left corner.
    EXPECT_EQ(At(10, 36), kRed);
    // With repaint TRUE, the child's old area is painted by the parent and its new area by the
    // child.
    MoveWindow(child, 100, 100, 50, 50, TRUE);
    EXPECT_EQ(At(10, 36), kWhite);
    EXPECT_EQ(At(110, 136), kRed);
}

TEST_F(Painting, AGrandchildShowsOnlyWhereEveryAncestorsClientAreaReaches) {
    struct Case {
        const char* name;
        DWORD middleStyle;                        // beyond WS_VISIBLE
        std::vector<std::pair<POINT, bool>> red;  // the top-level window's client coordinates
    };
    // The middle child lies at (20, 20)-(120, 120), the grandchild at (50, 50) in its client
    // area, reaching well past it.
    const std::vector<Case> cases = {
        {"no frame",
         0,
         {{{70, 70}, true}, {{119, 119}, true}, {{120, 80}, false}, {{60, 60}, false}}},
        {"a border",
         WS_BORDER,
         {{{71, 71}, true},
          {{118, 118}, true},
          {{119, 80}, false},
          {{80, 119}, false},
          {{70, 80}, false}}},
        {"a border and a scroll bar",
         WS_BORDER | WS_VSCROLL,
         {{{71, 71}, true}, {{105, 118}, true}, {{106, 80}, false}, {{80, 119}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND top = CreateTopLevel(u"WhiteRecorder");
        // The middle child is made directly instead of through Solid, because its style varies. So
        // its colour and invalidation are set by hand below.
        HWND middle = CreateChild(top, {20, 20, 120, 120}, u"Solid", WS_VISIBLE | c.middleStyle);
        SetWindowLongW(middle, GWL_USERDATA, static_cast<LONG_PTR>(kBlue));
        InvalidateRect(middle, nullptr, TRUE);
        // The grandchild's rect is in the middle child's client coordinates and reaches far beyond
        // it.
        Solid(middle, {50, 50, 250, 250}, kRed);
        for (const auto& [point, red] : c.red) {
            // Checks only whether the point is red, because the frame and scroll bar colours are
            // not fixed here.
            EXPECT_EQ(At(point.x, 26 + point.y) == kRed, red) << "at " << point.x << "," << point.y;
        }
        DestroyWindow(top);
    }
}

TEST_F(Painting, TopLevelWindowsComposeInZOrderWithTopmostOnesAbove) {
    // The work area below the 26-pixel band at the top, the same place top-level client areas
    // start.
    const RECT work{0, 26, 240, 320};
    HWND green = Solid(nullptr, work, kGreen);
    HWND blue = Solid(nullptr, work, kBlue);
    // A topmost bar over the first 40 rows. WS_EX_NOACTIVATE keeps it from taking activation from
    // blue, the window activated last.
    HWND bar =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, u"Solid", u"", WS_POPUP | WS_VISIBLE, 0,
                        0, 240, 40, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongW(bar, GWL_USERDATA, static_cast<LONG_PTR>(kRed));
    InvalidateRect(bar, nullptr, TRUE);
    EXPECT_EQ(At(100, 100), kBlue);
    // Screen (100, 30) lies in both the bar and the two work-area windows, and the topmost bar
    // wins.
    EXPECT_EQ(At(100, 30), kRed);
    SetForegroundWindow(green);
    EXPECT_EQ(GetForegroundWindow(), green);
    // Bringing green forward puts it above blue but still below the topmost bar.
    EXPECT_EQ(At(100, 100), kGreen);
    EXPECT_EQ(At(100, 30), kRed);
    // Lists the top-level windows from top to bottom: the topmost bar, then green, now in the
    // foreground, then blue.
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
    // FALSE asks for no erase, so only WM_PAINT arrives.
    InvalidateRect(top, nullptr, FALSE);
    UpdateWindow(top);
    const Sequence kPaintSeq = {{WM_PAINT, kSent}};
    EXPECT_SEQUENCE(Log(), "without erasing", To(top, kPaintSeq));
    InvalidateRect(top, nullptr, TRUE);
    UpdateWindow(top);
    EXPECT_SEQUENCE(Log(), "erasing",
                    To(top, kPaintSeq + Sequence{{WM_ERASEBKGND, kSent | kDefWinProc}}));
    // The update region is now empty, so UpdateWindow sends nothing.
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
    // The update rectangle is the bounding box of both: left min(10, 30) = 10, top min(10, 5) = 5,
    // right max(20, 40) = 40, bottom max(20, 15) = 20. The one-element array gives EqualRect a
    // pointer to a temporary.
    EXPECT_TRUE(EqualRect(&update, std::array<RECT, 1>{RECT{10, 5, 40, 20}}.data()));
    ValidateRect(top, nullptr);
    EXPECT_FALSE(GetUpdateRect(top, &update, FALSE));
    const RECT outside{500, 500, 600, 600};
    // A rectangle wholly outside the client area adds nothing to the update region.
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

// Each thread draws the frames of its own windows: a scroll bar left to draw again on another
// thread's window waits for that thread, however this one draws its own frames meanwhile.
TEST_F(Painting, AFrameLeftToAnotherThreadIsDrawnWhenThatThreadPaints) {
    // Posted to this thread's queue by the other thread, one for each stage it reaches.
    constexpr UINT kCreated = WM_USER + 1;
    constexpr UINT kPainted = WM_USER + 2;
    constexpr UINT kDestroyed = WM_USER + 3;
    HWND mine = CreateTopLevel(u"WhiteRecorder");
    const DWORD main = GetCurrentThreadId();
    // This thread answers what the other one sends it while it waits for word from it.
    const auto waitFor = [](UINT word) {
        MSG msg{};
        do {
            // Dispatching every message while waiting handles whatever the other thread sends
            // here. The loop ends at the posted word it was waiting for.
            ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
            DispatchMessageW(&msg);
        } while (msg.message != word);
    };
    HWND theirs = nullptr;
    std::promise<void> marked;
    std::promise<void> finished;
    std::thread other([&] {
        // A popup with a vertical scroll bar at x 20 to 120 and y 100 to 160, owned by the other
        // thread.
        theirs = CreateWindowExW(0, u"Solid", u"", WS_VISIBLE | WS_POPUP | WS_VSCROLL, 20, 100, 100,
                                 60, nullptr, nullptr, nullptr, nullptr);
        // The fields in order are size, mask, min, max, page, pos and track pos: a range of 0 to
        // 100 with a page of 10.
        SCROLLINFO range{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 100, 10, 0, 0};
        SetScrollInfo(theirs, SB_VERT, &range, TRUE);
        UpdateWindow(theirs);
        PostThreadMessageW(main, kCreated, 0, 0);
        // The other thread pauses here until this thread has painted over its window and moved its
        // scroll bar.
        marked.get_future().wait();
        UpdateWindow(theirs);
        PostThreadMessageW(main, kPainted, 0, 0);
        finished.get_future().wait();
        DestroyWindow(theirs);
        PostThreadMessageW(main, kDestroyed, 0, 0);
    });
    waitFor(kCreated);
    // x = 20 + 100 - 2 = 118, two pixels in from the popup's right edge where the scroll bar lies.
    // y = 130 is midway down the popup.
    const POINT onBar{20 + 100 - 2, 100 + 30};
    EXPECT_NE(At(onBar.x, onBar.y), kRed);
    // The window DC covers the frame too, so the fill paints over the scroll bar.
    HDC hdc = GetWindowDC(theirs);
    HBRUSH red = CreateSolidBrush(ColorOf(kRed));
    const RECT whole{0, 0, 100, 60};
    FillRect(hdc, &whole, red);
    DeleteObject(red);
    ReleaseDC(theirs, hdc);
    EXPECT_EQ(At(onBar.x, onBar.y), kRed);
    SCROLLINFO position{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 20, 0};
    // Moving the scroll bar from this thread leaves the bar to be drawn again by the thread that
    // owns the window.
    SetScrollInfo(theirs, SB_VERT, &position, TRUE);
    // This thread paints its own window meanwhile.
    UpdateWindow(mine);
    marked.set_value();
    waitFor(kPainted);
    // After the owning thread's UpdateWindow, the bar is drawn again over the red.
    EXPECT_NE(At(onBar.x, onBar.y), kRed);
    // The window is destroyed on the thread that created it.
    finished.set_value();
    waitFor(kDestroyed);
    other.join();
}

TEST_F(Painting, DrawingThroughGetDCShowsAtOnce) {
    HWND top = CreateTopLevel(u"WhiteRecorder");
    platform::user::ComposeScreen(screen_);
    // Drawing through the window's DC makes the screen dirty at once, with no paint message in
    // between.
    user_test::FillThroughDC(top, {0, 0, 10, 10}, RGB(255, 0, 0));
    EXPECT_TRUE(platform::user::ScreenDirty());
    EXPECT_EQ(At(5, 26 + 5), kRed);
}

TEST_F(Painting, TheWaitCursorSpinsInTheScreenCentre) {
    CreateTopLevel(u"WhiteRecorder");
    // Screen (120, 148) is where the wait indicator sits, white before it is shown.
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
    // Advancing the clock turns the indicator. The screen becomes dirty, and the next compose
    // shows a different pixel there.
    platform::Clock::Get().Advance(100);
    EXPECT_TRUE(platform::user::ScreenDirty());
    platform::user::ComposeScreen(screen_);
    EXPECT_NE(screen_.Row(160 - 12)[120], first);
    // Back to the arrow, the indicator goes and the pixel is white again.
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(At(120, 160 - 12), kWhite);
}

TEST_F(Painting, ScrollingAWindowMovesItsPixelsAndInvalidatesWhatItUncovers) {
    HWND top = CreateTopLevel(u"WhiteRecorder");
    HWND child = Solid(top, {0, 0, 100, 100}, kWhite);
    platform::user::ComposeScreen(screen_);
    // A red band across child rows 50 to 60, drawn without a paint message.
    user_test::FillThroughDC(child, {0, 50, 100, 60}, RGB(255, 0, 0));
    RECT uncovered{};
    // Scrolling up by 20 moves the band to rows 30 to 40 and uncovers rows 80 to 100, which
    // SW_INVALIDATE adds to the update region.
    EXPECT_EQ(ScrollWindowEx(child, 0, -20, nullptr, nullptr, nullptr, &uncovered, SW_INVALIDATE),
              SIMPLEREGION);
    EXPECT_TRUE(EqualRect(&uncovered, std::array<RECT, 1>{RECT{0, 80, 100, 100}}.data()));
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(child, &update, FALSE));
    EXPECT_TRUE(EqualRect(&update, &uncovered));
    // Validating means no paint refills anything, so the reads below see only the moved pixels:
    // red at row 35, and white at row 55, which came from row 75.
    ValidateRect(child, nullptr);
    EXPECT_EQ(At(50, 26 + 35), kRed);
    EXPECT_EQ(At(50, 26 + 55), kWhite);
}

// Whatever happened since the last compose, composing only what changed must leave the
// screen as a compose from scratch makes it: every pixel, and the text map in its order.
struct Scene {
    HWND top;
    HWND row;
    HWND otherRow;
    HWND popup;
};

struct ScreenChange {
    const char* name;
    // The screen is composed after each step.
    std::vector<std::function<void(const Scene&)>> steps;
};

// Each call loads its own animated cursor.
HCURSOR WaitCursor() {
    return LoadAnimatedCursor(nullptr, 1, 8, 100);
}

const ScreenChange kScreenChanges[] = {
    {"a popup hidden", {[](const Scene& s) { ShowWindow(s.popup, SW_HIDE); }}},
    {"a popup destroyed", {[](const Scene& s) { DestroyWindow(s.popup); }}},
    {"a popup moved", {[](const Scene& s) {
         // Moves the popup to (70, 200) and keeps its size.
         SetWindowPos(s.popup, nullptr, 70, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
     }}},
    {"a popup shrunk", {[](const Scene& s) {
         SetWindowPos(s.popup, nullptr, 0, 0, 40, 20, SWP_NOMOVE | SWP_NOZORDER);
     }}},
    {"a popup hidden and shown again elsewhere",
     {[](const Scene& s) { ShowWindow(s.popup, SW_HIDE); },
      [](const Scene& s) {
          // One call moves the hidden popup and shows it again.
          SetWindowPos(s.popup, nullptr, 0, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
      }}},
    {"a popup put below the main window", {[](const Scene& s) {
         // HWND_BOTTOM puts the popup below the main window, which then covers it.
         SetWindowPos(s.popup, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
     }}},
    {"the main window moved down, uncovering the desktop", {[](const Scene& s) {
         // The main window moves down to y 120 and uncovers the desktop above it.
         SetWindowPos(s.top, nullptr, 0, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
     }}},
    {"a row hidden", {[](const Scene& s) { ShowWindow(s.row, SW_HIDE); }}},
    {"a row destroyed", {[](const Scene& s) { DestroyWindow(s.row); }}},
    {"a row moved under the other",
     {[](const Scene& s) { MoveWindow(s.row, 20, 60, 200, 30, TRUE); }}},
    {"a row painted again in another colour and text", {[](const Scene& s) {
         SetWindowLongW(s.row, GWL_USERDATA, static_cast<LONG_PTR>(kGreen));
         SetWindowTextW(s.row, u"Changed");
         InvalidateRect(s.row, nullptr, TRUE);
     }}},
    {"every window painted again as it was", {[](const Scene& s) {
         // RDW_ALLCHILDREN takes the rows along with the main window. The popup is a separate
         // top-level window and needs its own call.
         RedrawWindow(s.top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
         RedrawWindow(s.popup, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
     }}},
    {"a row painted again with its letters in another order, then as it was",
     {[](const Scene& s) {
          // The same letters in another order, then back: only the order of characters tells the
          // text records apart.
          SetWindowTextW(s.row, u"Frist row");
          InvalidateRect(s.row, nullptr, TRUE);
      },
      [](const Scene& s) {
          SetWindowTextW(s.row, u"First row");
          InvalidateRect(s.row, nullptr, TRUE);
      }}},
    {"a row drawn on through its DC", {[](const Scene& s) {
         user_test::FillThroughDC(s.row, {0, 0, 50, 20}, RGB(0, 0, 255));
     }}},
    {"a part of the main window without text drawn on, then a row's text changed",
     {[](const Scene& s) {
          // An area right of the rows, which end at x 200, and below them, with no text in it.
          user_test::FillThroughDC(s.top, {205, 250, 230, 280}, kRed);
      },
      [](const Scene& s) {
          SetWindowTextW(s.row, u"Changed");
          InvalidateRect(s.row, nullptr, TRUE);
      }}},
    {"a text drawn through the main window's DC", {[](const Scene& s) {
         HDC hdc = GetDC(s.top);
         RECT area{150, 220, 230, 240};
         // A length of -1 draws up to the terminator.
         DrawTextW(hdc, u"Drawn", -1, &area, DT_LEFT | DT_TOP | DT_SINGLELINE);
         ReleaseDC(s.top, hdc);
     }}},
    {"a text drawn through the main window's DC, then there again in another colour",
     {[](const Scene& s) {
          HDC hdc = GetDC(s.top);
          RECT area{150, 220, 230, 240};
          DrawTextW(hdc, u"Drawn", -1, &area, DT_LEFT | DT_TOP | DT_SINGLELINE);
          ReleaseDC(s.top, hdc);
      },
      [](const Scene& s) {
          HDC hdc = GetDC(s.top);
          RECT area{150, 220, 230, 240};
          // Same text, same place, only the colour differs from the first draw.
          SetTextColor(hdc, ColorOf(kRed));
          DrawTextW(hdc, u"Drawn", -1, &area, DT_LEFT | DT_TOP | DT_SINGLELINE);
          ReleaseDC(s.top, hdc);
      }}},
    {"a row's text filled over through the main window's DC", {[](const Scene& s) {
         // Exactly the first row's rectangle in the main window's client coordinates, drawn over
         // where its text lies.
         user_test::FillThroughDC(s.top, {10, 10, 200, 40}, kBlue);
     }}},
    {"the main window scrolled with its rows", {[](const Scene& s) {
         // SW_SCROLLCHILDREN moves the rows with the main window's pixels.
         ScrollWindowEx(s.top, 0, -30, nullptr, nullptr, nullptr, nullptr,
                        SW_INVALIDATE | SW_ERASE | SW_SCROLLCHILDREN);
     }}},
    {"the wait indicator shown, turned and taken away",
     {[](const Scene&) { SetCursor(WaitCursor()); },
      [](const Scene&) { platform::Clock::Get().Advance(100); },
      [](const Scene&) { SetCursor(LoadCursorW(nullptr, IDC_ARROW)); }}},
    {"a popup closed over the turning wait indicator",
     {[](const Scene& s) {
          // At (60, 120) the 160 by 100 popup spans x 60 to 220 and y 120 to 220, covering the
          // indicator's place at (120, 148).
          SetWindowPos(s.popup, nullptr, 60, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
          SetCursor(WaitCursor());
      },
      [](const Scene& s) {
          platform::Clock::Get().Advance(100);
          ShowWindow(s.popup, SW_HIDE);
      }}},
};

// Counts every differing pixel over fresh's size instead of stopping at the first, then compares
// the text records index by index: text, rectangle and colour.
void ExpectSameScreen(const platform::gdi::Surface& kept, const platform::gdi::Surface& fresh) {
    int wrongPixels = 0;
    for (int y = 0; y < fresh.Height(); ++y) {
        for (int x = 0; x < fresh.Width(); ++x) {
            wrongPixels += kept.Row(y)[x] != fresh.Row(y)[x] ? 1 : 0;
        }
    }
    EXPECT_EQ(wrongPixels, 0);
    // An ASSERT, so the loop below never indexes past the shorter list.
    ASSERT_EQ(kept.Texts().size(), fresh.Texts().size());
    for (std::size_t i = 0; i < fresh.Texts().size(); ++i) {
        const auto& a = kept.Texts()[i];
        const auto& b = fresh.Texts()[i];
        EXPECT_TRUE(a.text == b.text && EqualRect(&a.rect, &b.rect) && a.color == b.color)
            << "text record " << i;
    }
}

TEST_F(Painting, ComposingWhatChangedShowsWhatComposingEverythingShows) {
    platform::Clock::Get().UseVirtual(0);
    for (const ScreenChange& change : kScreenChanges) {
        SCOPED_TRACE(change.name);
        // Each case builds its own scene, so one case's leftovers cannot shape another's.
        Scene scene{};
        scene.top = CreateTopLevel(u"WhiteRecorder");
        scene.row = Solid(scene.top, {10, 10, 200, 40}, kRed, u"First row");
        scene.otherRow = Solid(scene.top, {10, 50, 200, 80}, kBlue, u"Second row");
        scene.popup = Solid(nullptr, {40, 100, 200, 200}, kGreen, u"Menu");
        // Composed once before the steps, so the composes after each step work from an existing
        // screen.
        platform::user::ComposeScreen(screen_);
        for (const auto& step : change.steps) {
            step(scene);
            platform::user::ComposeScreen(screen_);
        }
        // A new surface is composed whole, which gives the from-scratch screen to compare with.
        platform::gdi::Surface fresh(screen_.Width(), screen_.Height());
        platform::user::ComposeScreen(fresh);
        ExpectSameScreen(screen_, fresh);
        // Takes away any wait indicator left by the steps before the next case starts.
        SetCursor(nullptr);
        // The rows go with the main window. In the case that already destroyed the popup,
        // DestroyWindow on its handle just fails.
        for (HWND hwnd : {scene.popup, scene.top}) {
            DestroyWindow(hwnd);
        }
        // Brings screen_ up to date with no windows before the next case.
        platform::user::ComposeScreen(screen_);
    }
}

TEST_F(Painting, APaintOfOneChildComposesJustThatChild) {
    HWND top = CreateTopLevel(u"WhiteRecorder");
    HWND row = Solid(top, {10, 10, 200, 40}, kRed, u"Row");
    platform::user::ComposeScreen(screen_);
    // Marks the screen where nothing changes: a compose of everything would paint it over.
    screen_.Row(200)[100] = kBlue;
    SetWindowLongW(row, GWL_USERDATA, static_cast<LONG_PTR>(kGreen));
    InvalidateRect(row, nullptr, TRUE);
    platform::user::ComposeScreen(screen_);
    // Screen (50, 46) is client (50, 20), inside the row's 10 to 200 by 10 to 40.
    EXPECT_EQ(screen_.Row(26 + 20)[50], kGreen);
    EXPECT_EQ(screen_.Row(200)[100], kBlue);
}

TEST_F(Painting, ANewScreenSurfaceIsComposedWhole) {
    CreateTopLevel(u"WhiteRecorder");
    platform::user::ComposeScreen(screen_);
    screen_.Row(200)[100] = kBlue;
    // A copied surface counts as new: its compose covers the marker.
    platform::gdi::Surface copy = screen_;
    platform::user::ComposeScreen(copy);
    EXPECT_EQ(copy.Row(200)[100], kWhite);
    // Resizing, even to the same size, also leads to a whole compose.
    screen_.Resize(240, 320);
    platform::user::ComposeScreen(screen_);
    EXPECT_EQ(screen_.Row(200)[100], kWhite);
}

// What a window's erase leaves alone: the areas its shown children and higher siblings
// paint. The children here draw nothing when asked to paint, so their pixels tell whether
// the erase went over them.
struct EraseCase {
    const char* name;
    std::vector<RECT> children;  // created in this order, each one above the last
    std::function<void(const std::vector<HWND>&)> change;  // after their pixels are drawn
    int erased;  // the child erased again (its class paints white); -1: the parent
    std::vector<std::pair<POINT, std::uint32_t>> expected;  // client coordinates
};

// In the first case the blue child overlaps the red one at 40 to 60 by 30 to 40, so (50, 35) shows
// blue, the higher one. In the last case child 0 is erased, which whitens (25, 25) but leaves (75,
// 75) to its higher sibling's blue.
TEST_F(Painting, AnEraseLeavesTheAreasOfShownChildrenAndHigherSiblingsAlone) {
    const std::vector<EraseCase> cases = {
        {"children keep their pixels, overlapping or not",
         {{10, 10, 60, 40}, {40, 30, 100, 80}, {150, 10, 200, 40}},
         nullptr,
         -1,
         {{{20, 20}, kRed},
          {{50, 35}, kBlue},
          {{90, 70}, kBlue},
          {{160, 20}, kGreen},
          {{120, 120}, kWhite}}},
        {"a hidden child's area is erased",
         {{10, 10, 60, 40}, {150, 10, 200, 40}},
         [](const std::vector<HWND>& children) { ShowWindow(children[0], SW_HIDE); },
         -1,
         {{{20, 20}, kWhite}, {{160, 20}, kBlue}}},
        {"a moved child's old area is erased",
         {{10, 10, 60, 40}},
         [](const std::vector<HWND>& children) {
             MoveWindow(children[0], 100, 100, 50, 30, FALSE);
         },
         -1,
         {{{20, 20}, kWhite}}},
        {"a lower sibling's erase leaves the higher one's area alone",
         {{0, 0, 100, 100}, {50, 50, 150, 150}},
         nullptr,
         0,
         {{{25, 25}, kWhite}, {{75, 75}, kBlue}, {{120, 120}, kBlue}}},
    };
    // Children take these colours by their index, as the expected values above assume.
    const std::uint32_t colours[] = {kRed, kBlue, kGreen};
    for (const EraseCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND top = CreateTopLevel(u"WhiteRecorder");
        std::vector<HWND> children;
        for (std::size_t i = 0; i < c.children.size(); ++i) {
            // Only the child to be erased gets WhiteRecorder, so its erase shows white. The others
            // paint nothing and keep whatever was drawn into them.
            const bool erasedWhite = static_cast<int>(i) == c.erased;
            children.push_back(
                CreateChild(top, c.children[i], erasedWhite ? u"WhiteRecorder" : u"Unpainted"));
        }
        platform::user::ComposeScreen(screen_);
        for (std::size_t i = 0; i < children.size(); ++i) {
            const RECT& area = c.children[i];
            // Fills each child's whole client area, given in its own coordinates, with its colour.
            user_test::FillThroughDC(children[i],
                                     {0, 0, area.right - area.left, area.bottom - area.top},
                                     ColorOf(colours[i]));
        }
        if (c.change) {
            c.change(children);
        }
        // An erased value of -1 names the parent.
        HWND erased = c.erased < 0 ? top : children[static_cast<std::size_t>(c.erased)];
        InvalidateRect(erased, nullptr, TRUE);
        for (const auto& [point, colour] : c.expected) {
            // At composes, so the erase has been carried out by the time each point is read.
            EXPECT_EQ(At(point.x, 26 + point.y), colour) << "at " << point.x << "," << point.y;
        }
        DestroyWindow(top);
    }
}

// Paints as SolidProc does and tells the log it was asked to.
LRESULT CALLBACK RecordedSolidProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Logs only WM_PAINT, so the log shows which children were asked to paint.
    if (message == WM_PAINT) {
        Log().Received(hwnd, message, wParam, lParam);
    }
    return SolidProc(hwnd, message, wParam, lParam);
}

// A blue parent with red children, each child's whole window then marked green: a child
// that still shows green was not painted again.
struct ParentPaintCase {
    const char* name;
    std::vector<std::pair<RECT, DWORD>> children;  // place and style beyond WS_VISIBLE
    std::function<void(HWND, const std::vector<HWND>&)> change;
    std::vector<std::pair<POINT, std::uint32_t>> expected;  // the parent's client coordinates
    std::vector<std::size_t> painted;                       // the children painted again
};

// Worked through the first case: the child spans 0 to 240 by 150 to 294, and 294 is the parent's
// full client height of 320 - 26. Its border at (0, 150) and (239, 293) and its scroll bar at
// (232, 200) stay green, so the parent's paint never reaches it.
TEST_F(Painting, AParentPaintsAroundItsChildrenAndOnlyChildrenItReachesPaintAgain) {
    const auto repaintParent = [](HWND top, const std::vector<HWND>&) {
        InvalidateRect(top, nullptr, TRUE);
    };
    const std::vector<ParentPaintCase> cases = {
        {"a framed child with a scroll bar keeps its pixels",
         {{{0, 150, 240, 294}, WS_BORDER | WS_VSCROLL}},
         repaintParent,
         {{{0, 150}, kGreen},
          {{239, 293}, kGreen},
          {{232, 200}, kGreen},
          {{60, 200}, kGreen},
          {{10, 10}, kBlue},
          {{230, 140}, kBlue}},
         {}},
        {"children that leave the parent one rectangle keep their pixels",
         {{{0, 0, 240, 30}, 0}, {{0, 200, 240, 294}, WS_VSCROLL}},
         repaintParent,
         {{{20, 20}, kGreen}, {{20, 250}, kGreen}, {{20, 100}, kBlue}},
         {}},
        {"children the parent's paint reaches paint again",
         {{{10, 10, 60, 40}, 0}, {{150, 10, 200, 40}, 0}},
         repaintParent,
         {{{20, 20}, kRed}, {{160, 20}, kRed}, {{100, 20}, kBlue}},
         {0, 1}},
        {"a moved child paints at its new place",
         {{{10, 10, 60, 40}, 0}},
         [](HWND, const std::vector<HWND>& children) {
             MoveWindow(children[0], 100, 100, 50, 30, TRUE);
         },
         {{{20, 20}, kBlue}, {{110, 110}, kRed}},
         {0}},
        {"a hidden child's place is the parent's",
         {{{10, 10, 60, 40}, 0}},
         [](HWND, const std::vector<HWND>& children) { ShowWindow(children[0], SW_HIDE); },
         {{{20, 20}, kBlue}},
         {}},
        {"a child shown again paints",
         {{{10, 10, 60, 40}, 0}},
         [](HWND top, const std::vector<HWND>& children) {
             ShowWindow(children[0], SW_HIDE);
             ShowWindow(children[0], SW_SHOW);
             InvalidateRect(top, nullptr, TRUE);
         },
         {{{20, 20}, kRed}, {{100, 100}, kBlue}},
         {0}},
    };
    user_test::ProcClass(u"RecordedSolid", RecordedSolidProc);
    for (const ParentPaintCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A blue top-level popup over the work area, so its client height is 294.
        HWND top = Solid(nullptr, {0, 26, 240, 320}, kBlue);
        std::vector<HWND> children;
        for (const auto& [place, style] : c.children) {
            HWND child = CreateChild(top, place, u"RecordedSolid", WS_VISIBLE | style);
            SetWindowLongW(child, GWL_USERDATA, static_cast<LONG_PTR>(kRed));
            // An empty text, so the children add no text records.
            SetWindowTextW(child, u"");
            InvalidateRect(child, nullptr, TRUE);
            children.push_back(child);
        }
        // Lets the children's first paints finish before they are marked green.
        platform::user::ComposeScreen(screen_);
        for (HWND child : children) {
            RECT window{};
            GetWindowRect(child, &window);
            // The window DC reaches the frame and scroll bar too, so any of the child that is
            // drawn again shows red or a frame colour instead of green.
            HDC hdc = GetWindowDC(child);
            const RECT whole{0, 0, window.right - window.left, window.bottom - window.top};
            HBRUSH green = CreateSolidBrush(ColorOf(kGreen));
            FillRect(hdc, &whole, green);
            DeleteObject(green);
            ReleaseDC(child, hdc);
        }
        // Cleared here, so only paints caused by the change are compared.
        Log().Clear();
        c.change(top, children);
        for (const auto& [point, colour] : c.expected) {
            EXPECT_EQ(At(point.x, 26 + point.y), colour) << "at " << point.x << "," << point.y;
        }
        Sequence painted;
        for (std::size_t i : c.painted) {
            // The expected log lists, in the case's order, a WM_PAINT for each child that should
            // paint again.
            painted = painted + To(children[i], {{WM_PAINT, kSent}});
        }
        EXPECT_SEQUENCE(Log(), "children painted", painted);
        DestroyWindow(top);
    }
}

}  // namespace
