// Taps and keys as the stylus and the keypad deliver them.
#include "user_test_support.h"

using platform::user::InjectChar;
using platform::user::InjectKey;
using platform::user::InjectPointer;
using platform::user::PointerAction;
using namespace message_sequence;
using user_test::Log;

namespace {

// The stylus messages of the "Tappable" windows: wParam the keys, lParam the client point.
Recorder& Taps() {
    // One recorder shared by all windows of both tap classes, cleared in SetUp before every test.
    static Recorder taps;
    return taps;
}

LRESULT CALLBACK TapProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only mouse messages go to Taps, but every message still reaches RecordingProc and so Log.
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
        Taps().Received(hwnd, message, wParam, lParam);
    }
    return user_test::RecordingProc(hwnd, message, wParam, lParam);
}

const Sequence kTapSeq = {{WM_LBUTTONDOWN, kSent}, {WM_LBUTTONUP, kSent}};

class Input : public user_test::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        Taps().Clear();
        user_test::ProcClass(u"Tappable", TapProc);
        // The same procedure as "Tappable", but the class asks for double taps with CS_DBLCLKS.
        user_test::ProcClass(u"DoubleTappable", TapProc, CS_DBLCLKS);
    }

    // Pumps after Up so that both messages have been sent before the caller checks Taps.
    void TapAt(POINT screen) {
        InjectPointer(PointerAction::Down, screen);
        InjectPointer(PointerAction::Up, screen);
        platform::user::PumpUntilIdle();
    }
};

TEST_F(Input, ATapGoesToTheDeepestWindowUnderItInClientCoordinates) {
    HWND top = CreateTopLevel(u"Tappable");
    HWND child = CreateChild(top, {20, 30, 120, 130}, u"Tappable");
    HWND grandchild = CreateChild(child, {10, 10, 30, 30}, u"Tappable");
    Settle();
    // The test takes the top window's client origin at screen (0, 26). Screen (35, 71) is then
    // (35, 45) in top's client area, (15, 15) in the child's and (5, 5) in the grandchild's, which
    // is the lParam expected.
    TapAt({20 + 15, 26 + 30 + 15});
    EXPECT_SEQUENCE(Taps(), "on the grandchild",
                    To(grandchild, {{WM_LBUTTONDOWN, kSent | kWParam | kLParam, MK_LBUTTON,
                                     MAKELPARAM(5, 5)}}) +
                        Sequence{{WM_LBUTTONUP, kSent}});
    TapAt({200, 300});
    EXPECT_SEQUENCE(Taps(), "outside the children", To(top, kTapSeq));
    EXPECT_EQ(WindowFromPoint(POINT{20 + 15, 26 + 30 + 15}), grandchild);
    // Client point (25, 35) of `top` lies inside the child's rectangle {20, 30, 120, 130}.
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{25, 35}), child);
}

TEST_F(Input, TapsOnADisabledChildGoToItsParentAndADisabledWindowGetsNone) {
    HWND top = CreateTopLevel(u"Tappable");
    HWND child = CreateChild(top, {0, 0, 50, 50}, u"Tappable");
    EnableWindow(child, FALSE);
    Settle();
    // Screen (10, 36) is client (10, 10) of `top`, inside the disabled child.
    TapAt({10, 36});
    EXPECT_SEQUENCE(Taps(), "disabled child", To(top, kTapSeq));
    EnableWindow(top, FALSE);
    TapAt({10, 36});
    EXPECT_SEQUENCE(Taps(), "disabled window", {});
}

TEST_F(Input, ASecondTapSoonAtTheSamePlaceIsADoubleTapForClassesThatAskForIt) {
    struct Case {
        const char* name;
        LPCWSTR className;
        std::uint32_t pauseMs;
        POINT second;
        UINT expected;
    };
    // A pause of 200 ms with a shift of 1 pixel on each axis still counts as a double tap. A pause
    // of the double-click time plus 1 ms is too late, and a shift of 20 pixels is too far away.
    const Case cases[] = {
        {"double tap", u"DoubleTappable", 200, {51, 81}, WM_LBUTTONDBLCLK},
        {"too late", u"DoubleTappable", GetDoubleClickTime() + 1, {50, 80}, WM_LBUTTONDOWN},
        {"too far", u"DoubleTappable", 100, {70, 80}, WM_LBUTTONDOWN},
        {"class without double taps", u"Tappable", 100, {50, 80}, WM_LBUTTONDOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND top = CreateTopLevel(c.className);
        Settle();
        TapAt({50, 80});
        // Moves the platform clock forward instead of sleeping, so the pause is exact.
        platform::Clock::Get().Advance(c.pauseMs);
        // Cleared after the first tap, so only the second tap's messages are compared.
        Taps().Clear();
        TapAt(c.second);
        EXPECT_SEQUENCE(Taps(), c.name, Sequence{{c.expected, kSent}, {WM_LBUTTONUP, kSent}});
        DestroyWindow(top);
    }
}

TEST_F(Input, AThirdTapStartsANewDoubleTap) {
    CreateTopLevel(u"DoubleTappable");
    Settle();
    // Four taps: the third one, coming after a completed double tap, starts over as a plain down.
    for (int i = 0; i < 4; ++i) {
        TapAt({50, 80});
    }
    const Sequence doubleTap = {{WM_LBUTTONDOWN, kSent},
                                {WM_LBUTTONUP, kSent},
                                {WM_LBUTTONDBLCLK, kSent},
                                {WM_LBUTTONUP, kSent}};
    EXPECT_SEQUENCE(Taps(), "four taps", doubleTap + doubleTap);
}

TEST_F(Input, TheCaptureGetsTheStylusWhereverItGoes) {
    HWND top = CreateTopLevel(u"Tappable");
    HWND left = CreateChild(top, {0, 0, 100, 100}, u"Tappable");
    CreateChild(top, {100, 0, 200, 100}, u"Tappable");
    Settle();
    // Screen (50, 76) is client (50, 50) of `top`, inside `left`.
    InjectPointer(PointerAction::Down, {50, 76});
    platform::user::PumpUntilIdle();
    SetCapture(left);
    InjectPointer(PointerAction::Move, {150, 76});
    InjectPointer(PointerAction::Up, {150, 76});
    platform::user::PumpUntilIdle();
    // While `left` holds the capture, the move and the up over the right child go to `left`. The
    // up is reported in `left`'s client coordinates as (150, 50), outside its own rectangle.
    EXPECT_SEQUENCE(Taps(), "captured",
                    To(left, {{WM_LBUTTONDOWN, kSent},
                              {WM_MOUSEMOVE, kSent | kWParam, MK_LBUTTON},
                              {WM_LBUTTONUP, kSent | kLParam, 0, MAKELPARAM(150, 50)}}));
    EXPECT_EQ(GetCapture(), left);
    Log().Clear();
    ReleaseCapture();
    // Releasing the capture sends WM_CAPTURECHANGED to the window that loses it.
    EXPECT_SEQUENCE(Log(), "release", To(left, {{WM_CAPTURECHANGED, kSent}}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Input, ATapActivatesTheTappedTopLevelWindow) {
    HWND below = CreateWindowExW(0, u"Tappable", u"", WS_POPUP | WS_VISIBLE, 0, 100, 240, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    // `above`, created last, covers y 26 to 126 and is active. A tap at y 150 lies only on
    // `below`, which spans y 100 to 200.
    HWND above = CreateWindowExW(0, u"Tappable", u"", WS_POPUP | WS_VISIBLE, 0, 26, 240, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(GetActiveWindow(), above);
    TapAt({10, 150});
    EXPECT_EQ(GetActiveWindow(), below);
    EXPECT_EQ(GetFocus(), below);
}

TEST_F(Input, KeysAndCharactersGoToTheFocusWindow) {
    HWND top = CreateTopLevel(u"Tappable");
    HWND child = CreateChild(top, {0, 0, 50, 50}, u"Tappable");
    SetFocus(child);
    Settle();
    InjectKey(VK_DOWN, true);
    InjectKey(VK_DOWN, false);
    // The injected input is queued, and it is read with PeekMessageW without being dispatched.
    InjectChar(u'z');
    MSG msg{};
    Recorder queued;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        queued.Posted(msg);
        if (msg.message == WM_KEYDOWN) {
            // Bit 30 clear means the key was up before this message, so the down is not a repeat.
            // GetKeyState already reflects the injected release.
            EXPECT_FALSE(msg.lParam & (1 << 30));
            EXPECT_TRUE(GetKeyState(VK_DOWN) >= 0);  // released by now
        }
    }
    EXPECT_SEQUENCE(queued, "keys",
                    To(child, {{WM_KEYDOWN, kPosted | kWParam, VK_DOWN},
                               {WM_KEYUP, kPosted | kWParam, VK_DOWN},
                               {WM_CHAR, kPosted | kWParam, 'z'}}));
}

}  // namespace
