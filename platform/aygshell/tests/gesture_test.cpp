// Tap-and-hold: a held stylus answers GN_CONTEXTMENU, a tap answers 0; and the row menu
// a hold opens works like the soft key's.
#include "menu/open_menus.h"
#include "platform/hold_time.h"
#include "platform/testing/press_duration.h"
#include "shell_test_fixture.h"

namespace platform::aygshell {
namespace {

std::vector<DWORD> answers;

LRESULT CALLBACK GestureProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) {
        SHRGINFO info{};
        info.cbSize = kDeviceGestureInfoSize;
        info.hwndClient = hwnd;
        info.ptDown = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        info.dwFlags = SHRG_RETURNCMD;
        answers.push_back(SHRecognizeGesture(&info));
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class GestureTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        answers.clear();
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = GestureProc;
        windowClass.lpszClassName = u"GestureTestList";
        RegisterClassW(&windowClass);
        list_ = CreateWindowExW(0, u"GestureTestList", u"", WS_CHILD | WS_VISIBLE, 0, 0, 240, 200,
                                main_, nullptr, nullptr, nullptr);
    }
    HWND list_ = nullptr;
};

TEST_F(GestureTest, HoldIsAContextMenuGestureAndATapIsNot) {
    ExpectPressDuration(shell::kTapAndHoldMs + 100);
    driver_.Hold(100, 100);
    ExpectPressDuration(0);
    driver_.Tap(100, 100);
    ExpectPressDuration(shell::kTapAndHoldMs - 1);
    driver_.Hold(100, 100);
    EXPECT_EQ(answers, (std::vector<DWORD>{GN_CONTEXTMENU, 0, 0}));
}

// A script on the real clock says how long its presses last, as the driver does on the
// virtual one: nothing waits for the release while the script's next lines would run.
TEST_F(GestureTest, ScriptedPressesOnTheRealClockAreWhatTheScriptSays) {
    Clock::Get().UseReal();
    ScriptPresses(true);
    driver_.Tap(100, 100);
    ExpectPressDuration(shell::kTapAndHoldMs + 100);
    driver_.Tap(100, 100);  // released at once, yet a hold by the script's word
    ScriptPresses(false);
    Clock::Get().UseVirtual(0);
    EXPECT_EQ(answers, (std::vector<DWORD>{0, GN_CONTEXTMENU}));
}

TEST_F(GestureTest, WithoutThePressedStylusThereIsNoGesture) {
    SHRGINFO info{};
    info.cbSize = sizeof(info);
    info.hwndClient = list_;
    info.dwFlags = SHRG_RETURNCMD;
    EXPECT_EQ(SHRecognizeGesture(&info), 0u);
    info.cbSize = 3;
    EXPECT_EQ(SHRecognizeGesture(&info), 0u);
}

}  // namespace
}  // namespace platform::aygshell
