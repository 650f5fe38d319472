// Taps and keys as the stylus and the keypad deliver them.
#include "user_test_support.h"

using platform::user::InjectChar;
using platform::user::InjectKey;
using platform::user::InjectPointer;
using platform::user::PointerAction;
using user_test::Log;
using user_test::Received;
using user_test::RecorderClass;

namespace {

struct Tap {
    HWND hwnd;
    UINT message;
    POINT client;
    WPARAM keys;
};

std::vector<Tap>& Taps() {
    static std::vector<Tap> taps;
    return taps;
}

LRESULT CALLBACK TapProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
        Taps().push_back(
            Tap{hwnd, message, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, wParam});
    }
    return user_test::RecordingProc(hwnd, message, wParam, lParam);
}

class Input : public user_test::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        Taps().clear();
        user_test::ProcClass(u"Tappable", TapProc);
        user_test::ProcClass(u"DoubleTappable", TapProc, CS_DBLCLKS);
    }

    void TapAt(POINT screen) {
        InjectPointer(PointerAction::Down, screen);
        InjectPointer(PointerAction::Up, screen);
        platform::user::PumpUntilIdle();
    }

    std::vector<UINT> TapMessages() {
        std::vector<UINT> messages;
        for (const auto& tap : Taps()) {
            messages.push_back(tap.message);
        }
        return messages;
    }
};

TEST_F(Input, ATapGoesToTheDeepestWindowUnderItInClientCoordinates) {
    HWND top = CreateTopLevel(u"Tappable");
    HWND child = CreateChild(top, {20, 30, 120, 130}, u"Tappable");
    HWND grandchild = CreateChild(child, {10, 10, 30, 30}, u"Tappable");
    Settle();
    TapAt({20 + 15, 26 + 30 + 15});
    ASSERT_EQ(Taps().size(), 2u);
    EXPECT_EQ(Taps()[0].hwnd, grandchild);
    EXPECT_EQ(Taps()[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(Taps()[0].client.x, 5);
    EXPECT_EQ(Taps()[0].client.y, 5);
    EXPECT_EQ(Taps()[0].keys, MK_LBUTTON);
    EXPECT_EQ(Taps()[1].message, WM_LBUTTONUP);
    Taps().clear();
    TapAt({200, 300});
    ASSERT_FALSE(Taps().empty());
    EXPECT_EQ(Taps()[0].hwnd, top);
    EXPECT_EQ(WindowFromPoint(POINT{20 + 15, 26 + 30 + 15}), grandchild);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{25, 35}), child);
}

TEST_F(Input, TapsOnADisabledChildGoToItsParentAndADisabledWindowGetsNone) {
    HWND top = CreateTopLevel(u"Tappable");
    HWND child = CreateChild(top, {0, 0, 50, 50}, u"Tappable");
    EnableWindow(child, FALSE);
    Settle();
    TapAt({10, 36});
    ASSERT_FALSE(Taps().empty());
    EXPECT_EQ(Taps()[0].hwnd, top);
    Taps().clear();
    EnableWindow(top, FALSE);
    TapAt({10, 36});
    EXPECT_TRUE(Taps().empty());
}

TEST_F(Input, ASecondTapSoonAtTheSamePlaceIsADoubleTapForClassesThatAskForIt) {
    struct Case {
        const char* name;
        LPCWSTR className;
        std::uint32_t pauseMs;
        POINT second;
        UINT expected;
    };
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
        platform::Clock::Get().Advance(c.pauseMs);
        Taps().clear();
        TapAt(c.second);
        ASSERT_EQ(Taps().size(), 2u);
        EXPECT_EQ(Taps()[0].message, c.expected);
        DestroyWindow(top);
    }
}

TEST_F(Input, AThirdTapStartsANewDoubleTap) {
    CreateTopLevel(u"DoubleTappable");
    Settle();
    for (int i = 0; i < 4; ++i) {
        TapAt({50, 80});
    }
    EXPECT_EQ(TapMessages(),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                                 WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
}

TEST_F(Input, TheCaptureGetsTheStylusWhereverItGoes) {
    HWND top = CreateTopLevel(u"Tappable");
    HWND left = CreateChild(top, {0, 0, 100, 100}, u"Tappable");
    CreateChild(top, {100, 0, 200, 100}, u"Tappable");
    Settle();
    InjectPointer(PointerAction::Down, {50, 76});
    platform::user::PumpUntilIdle();
    SetCapture(left);
    InjectPointer(PointerAction::Move, {150, 76});
    InjectPointer(PointerAction::Up, {150, 76});
    platform::user::PumpUntilIdle();
    ASSERT_EQ(Taps().size(), 3u);
    for (const auto& tap : Taps()) {
        EXPECT_EQ(tap.hwnd, left);
    }
    EXPECT_EQ(Taps()[1].message, WM_MOUSEMOVE);
    EXPECT_EQ(Taps()[1].keys, MK_LBUTTON);
    EXPECT_EQ(Taps()[2].client.x, 150);
    EXPECT_EQ(GetCapture(), left);
    Log().clear();
    ReleaseCapture();
    EXPECT_EQ(Log(), (std::vector<Received>{{left, WM_CAPTURECHANGED, 0}}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Input, ATapActivatesTheTappedTopLevelWindow) {
    HWND below = CreateWindowExW(0, u"Tappable", u"", WS_POPUP | WS_VISIBLE, 0, 100, 240, 100,
                                 nullptr, nullptr, nullptr, nullptr);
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
    InjectChar(u'z');
    MSG msg{};
    std::vector<Received> seen;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        seen.push_back({msg.hwnd, msg.message, msg.wParam});
        if (msg.message == WM_KEYDOWN) {
            EXPECT_FALSE(msg.lParam & (1 << 30));
            EXPECT_TRUE(GetKeyState(VK_DOWN) >= 0);  // released by now
        }
    }
    EXPECT_EQ(seen, (std::vector<Received>{{child, WM_KEYDOWN, VK_DOWN},
                                           {child, WM_KEYUP, VK_DOWN},
                                           {child, WM_CHAR, 'z'}}));
}

}  // namespace
