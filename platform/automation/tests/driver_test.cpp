/*
 * Exercises Driver against one test window on a virtual clock: taps, holds, keys, typing, waits
 * and timers, text search, dumps with sounds and the wait cursor, compose notices, message boxes,
 * and scripts run through ScriptRunner. The window procedure records its input in received, and
 * each test filters that record with Only. SetUp creates the window at screen y 26, idles so it
 * paints, then clears the record. That offset is why screen and client coordinates in the
 * expectations differ by 26.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "automation/script_runner.h"
#include "message_sequence.h"
#include "platform/automation_error.h"
#include "platform/automation_parts.h"
#include "platform/clock.h"
#include "platform/driver.h"
#include "platform/script_commands.h"
#include "platform/utf.h"
#include "screen_dump.h"
#include "sound/sound_log.h"
#include "user/desktop.h"
#include "win32/windows.h"

namespace platform::automation {
namespace {

using namespace message_sequence;

// Global because the plain window procedure has no other place to put what it receives.
Recorder received;
// Holds the button id that MessageBoxW returned for the box a right-half tap opens.
int messageBoxResult = 0;

const Sequence kTapSeq = {{WM_LBUTTONDOWN, kSent}, {WM_LBUTTONUP, kSent}};

// Passed to SetTimer and expected back as the wParam of each WM_TIMER.
constexpr UINT_PTR kTimerId = 7;

// A window that keeps the input it gets, paints "Hello" in red, a phrase wrapped over
// several lines and two more strings with "Hello" in them, names a picture it would show,
// and asks a question in a message box when tapped at its right half.
LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        case WM_TIMER:
            received.Received(window, message, wParam, lParam);
            // Client x 120 is the middle of the 240-wide window. MessageBoxW runs its own loop and
            // returns only once the box is answered.
            if (message == WM_LBUTTONUP && GET_X_LPARAM(lParam) >= 120) {
                messageBoxResult = MessageBoxW(window, u"Leave?", u"Question", MB_YESNO);
            }
            return 0;
        case WM_AUTOMATION_PARTS:
            // lParam is the list in which the driver gathers parts; the part's client rect appears
            // in the dump moved down 26.
            reinterpret_cast<AutomationParts*>(lParam)->push_back({u":-)", RECT{100, 10, 116, 26}});
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            RECT text{10, 10, 200, 40};
            SetTextColor(dc, RGB(255, 0, 0));
            DrawTextW(dc, u"Hello", -1, &text, DT_LEFT | DT_SINGLELINE);
            TextOutW(dc, 10, 160, u"Hello again", 11);
            TextOutW(dc, 120, 200, u"Say Hello", 9);
            // The box is too narrow for the phrase, so DT_WORDBREAK spreads it over several lines.
            // The double space stays in the source text.
            RECT narrow{10, 50, 90, 150};
            DrawTextW(dc, u"A phrase wrapped  in a narrow box", -1, &narrow,
                      DT_LEFT | DT_WORDBREAK);
            EndPaint(window, &paint);
            return 0;
        }
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

class DriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Starts virtual time at tick 0, so tests can expect exact GetTickCount values.
        Clock::Get().UseVirtual(0);
        received.Clear();
        messageBoxResult = 0;
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = TestWindowProc;
        windowClass.lpszClassName = u"DriverTestWindow";
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        RegisterClassW(&windowClass);
        // Top 26 and height 294 put the bottom at 320, the screen height the dump reports.
        window_ = CreateWindowExW(0, u"DriverTestWindow", u"Test", WS_VISIBLE, 0, 26, 240, 294,
                                  nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        SetFocus(window_);
        // Idle lets the window paint and handle its creation messages, which the Clear after it
        // drops.
        driver_.Idle();
        received.Clear();
    }

    void TearDown() override {
        DestroyWindow(window_);
        // Idling after DestroyWindow handles what destruction left queued. The idle hook is
        // cleared because RunScript installs one that refers to a local runner.
        driver_.Idle();
        user::SetIdleHook(nullptr);
        Clock::Get().UseReal();
    }

    HWND window_ = nullptr;
    Driver driver_;
};

TEST_F(DriverTest, TapReachesTheWindowAtClientCoordinates) {
    driver_.Tap(50, 126);

    // Screen point (50,126) arrives as client point (50,100), since the window starts at y 26.
    EXPECT_SEQUENCE(
        received.Only({WM_LBUTTONDOWN, WM_LBUTTONUP}), "tap",
        {{WM_LBUTTONDOWN, kSent | kLParam, 0, MAKELPARAM(50, 100)}, {WM_LBUTTONUP, kSent}});
}

TEST_F(DriverTest, HoldKeepsThePressLongerThanTheHoldTime) {
    driver_.Hold(50, 126);

    const Sequence tap = received.Only({WM_LBUTTONDOWN, WM_LBUTTONUP});
    EXPECT_SEQUENCE(tap, "hold", kTapSeq);
    ASSERT_EQ(tap.size(), kTapSeq.size());
    // Ticks are virtual milliseconds, so the hold must move the clock more than 500 between press
    // and release.
    EXPECT_GT(tap[1].tick - tap[0].tick, 500u);
}

TEST_F(DriverTest, DoubleTapIsTwoTapsAtOnePlace) {
    driver_.DoubleTap(30, 60);

    // WM_LBUTTONDBLCLK is in the filter to show that it never comes: the class has no CS_DBLCLKS,
    // so the second tap arrives as a plain press and release.
    EXPECT_SEQUENCE(received.Only({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}),
                    "a class without double taps", kTapSeq + kTapSeq);
}

struct KeyCase {
    const char* name;
    int virtualKey;
};

class DriverKeyTest : public DriverTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DriverKeyTest, KeyGoesDownAndUpToTheFocusWindow) {
    driver_.Key(GetParam().name);

    const auto key = static_cast<WPARAM>(GetParam().virtualKey);
    EXPECT_SEQUENCE(received.Only({WM_KEYDOWN, WM_KEYUP}), GetParam().name,
                    {{WM_KEYDOWN, kSent | kWParam, key}, {WM_KEYUP, kSent | kWParam, key}});
}

// Each script name must reach the window as the standard key listed beside it.
INSTANTIATE_TEST_SUITE_P(Names, DriverKeyTest,
                         ::testing::Values(KeyCase{"up", VK_UP}, KeyCase{"down", VK_DOWN},
                                           KeyCase{"left", VK_LEFT}, KeyCase{"right", VK_RIGHT},
                                           KeyCase{"enter", VK_RETURN}, KeyCase{"back", VK_ESCAPE},
                                           KeyCase{"soft1", VK_F1}, KeyCase{"soft2", VK_F2}));

TEST_F(DriverTest, UnknownKeyIsAnError) {
    EXPECT_THROW(driver_.Key("space"), AutomationError);
}

TEST_F(DriverTest, TypeSendsEachCharacter) {
    // Each UTF-16 unit becomes one WM_CHAR, the non-ASCII é included.
    driver_.Type(u"h\u00e9!");

    EXPECT_SEQUENCE(received.Only({WM_CHAR}), "typed",
                    {{WM_CHAR, kSent | kWParam, u'h'},
                     {WM_CHAR, kSent | kWParam, u'\u00e9'},
                     {WM_CHAR, kSent | kWParam, u'!'}});
}

// Overwrites the stack below the caller, where the frames of calls that have returned were.
[[gnu::noinline]] void OverwriteDeadFrames() {
    // volatile keeps the writes from being dropped, and noinline gives the array its own frame, so
    // the bytes land where earlier calls' frames were.
    volatile unsigned char filler[16384];
    for (auto& byte : filler) {
        byte = 0xA5;
    }
}

// The program's thread may still run a call's work after the call has returned to the test:
// a key that opens a modal box hands the test back at the box's idle point. The work must
// then not read anything of the returned call.
TEST_F(DriverTest, WorkFinishedAfterTheCallReturnedUsesWhatTheCallWasGiven) {
    std::vector<std::function<void()>> handedBack;
    bool finishing = false;
    // Until finishing is set, work is queued instead of run, as when the program's thread is held
    // in a modal loop.
    driver_.SetExecutor([&](const std::function<void()>& work) {
        if (finishing) {
            work();
        } else {
            handedBack.push_back(work);
        }
    });
    driver_.Key("enter");
    {
        std::u16string text = u"ok";
        driver_.Type(text);
        // Changing text and leaving its scope after Type has returned must not change what is
        // typed later.
        text = u"xx";
    }
    driver_.Wait(120);
    OverwriteDeadFrames();
    finishing = true;
    for (const auto& work : handedBack) {
        work();
    }
    driver_.SetExecutor(nullptr);

    // The queued work is expected to type "ok", not "xx" or overwritten bytes. The enter key also
    // brings a carriage-return WM_CHAR between its down and up.
    EXPECT_SEQUENCE(received.Only({WM_KEYDOWN, WM_KEYUP, WM_CHAR}), "finished afterwards",
                    {{WM_KEYDOWN, kSent | kWParam, VK_RETURN},
                     {WM_CHAR, kSent | kWParam, u'\r'},
                     {WM_KEYUP, kSent | kWParam, VK_RETURN},
                     {WM_CHAR, kSent | kWParam, u'o'},
                     {WM_CHAR, kSent | kWParam, u'k'}});
    // Only the 120 ms wait moved the virtual clock; the key and typing work add nothing.
    EXPECT_EQ(GetTickCount(), 120u);
}

TEST_F(DriverTest, WaitFiresEachTimerAtItsOwnTime) {
    SetTimer(window_, kTimerId, 100, nullptr);
    const std::uint32_t start = GetTickCount();

    driver_.Wait(350);

    const Sequence timers = received.Only({WM_TIMER});
    const Message timer{WM_TIMER, kSent | kWParam, kTimerId};
    EXPECT_SEQUENCE(timers, "three periods", {timer, timer, timer});
    std::vector<std::uint32_t> ticks;
    for (const Message& fired : timers) {
        ticks.push_back(fired.tick - start);
    }
    // A 100 ms timer fires at 100, 200 and 300 during a 350 ms wait, and the wait ends exactly 350
    // ms after it began.
    EXPECT_EQ(ticks, (std::vector<std::uint32_t>{100, 200, 300}));
    EXPECT_EQ(GetTickCount() - start, 350u);
    KillTimer(window_, kTimerId);
}

TEST_F(DriverTest, OnTheRealClockAWaitRunsTheProgramUntilItsConditionHolds) {
    // A program speaking to a real server: news arrives from another thread in real time.
    Clock::Get().UseReal();
    // The message is posted from another thread while WaitUntil runs the program, which is allowed
    // up to 10000 ms of real time.
    std::thread network([this] { PostMessageW(window_, WM_CHAR, u'n', 0); });
    const bool arrived = driver_.WaitUntil([] { return !received.Only({WM_CHAR}).empty(); }, 10000);
    network.join();
    EXPECT_TRUE(arrived);
    // With a limit of 0, a condition that never holds gives false at once.
    EXPECT_FALSE(driver_.WaitUntil([] { return false; }, 0));
}

TEST_F(DriverTest, AWaitForAConditionMovesTheVirtualClockNoFurtherThanItsLimit) {
    const std::uint32_t start = GetTickCount();
    EXPECT_FALSE(driver_.WaitUntil([] { return false; }, 1500));
    // A condition that never holds moves the clock exactly to its limit; one that already holds
    // returns true without moving the clock.
    EXPECT_EQ(GetTickCount() - start, 1500u);
    EXPECT_TRUE(driver_.WaitUntil([] { return true; }, 1500));
    EXPECT_EQ(GetTickCount() - start, 1500u);
}

TEST_F(DriverTest, ScreenHasTheDrawnText) {
    EXPECT_TRUE(driver_.HasText(u"Hello"));
    EXPECT_TRUE(driver_.HasText(u"ell"));
    EXPECT_FALSE(driver_.HasText(u"Goodbye"));
}

TEST_F(DriverTest, WrappedTextReadsAsOnePhrase) {
    EXPECT_TRUE(driver_.HasText(u"phrase wrapped in a narrow"));
    // The wrapped lines read as one phrase with single spaces, but no words may be skipped.
    EXPECT_FALSE(driver_.HasText(u"phrase wrapped in a box"));
}

TEST_F(DriverTest, FindTextPrefersTheStringThatReadsAsTheTextInReadingOrder) {
    // Only left and top are compared, each being the drawn position with 26 added to y. "Say
    // Hello" with two spaces is expected to find "Say Hello".
    const struct {
        const char16_t* text;
        std::optional<RECT> where;
    } cases[] = {
        {u"Hello", RECT{10, 36, 10, 0}},  // the whole string, though others contain it
        {u"Hello again", RECT{10, 186, 10, 0}},
        {u"ello", RECT{10, 36, 10, 0}},  // else the first that contains it
        {u"Say  Hello", RECT{120, 226, 120, 0}},
        {u"Goodbye", std::nullopt},
    };
    for (const auto& test : cases) {
        const std::optional<RECT> found = driver_.FindText(test.text);
        ASSERT_EQ(found.has_value(), test.where.has_value());
        if (found) {
            EXPECT_EQ(found->left, test.where->left);
            EXPECT_EQ(found->top, test.where->top);
        }
    }
}

TEST_F(DriverTest, DumpDescribesWindowsTextsAndMessageBox) {
    const std::string dump = driver_.Dump();

    // rfind at position 0 returns 0 only when the dump starts with this text.
    EXPECT_EQ(dump.rfind(R"({"screen":{"width":240,"height":320},"windows":[)", 0), 0u) << dump;
    // The custom delimiter x is needed because ":-)" followed by a quote would end an ordinary
    // R"(...)" string.
    EXPECT_NE(dump.find(R"({"class":"DriverTestWindow","text":"Test",)"
                        R"("rect":{"left":0,"top":26,"right":240,"bottom":320},)"
                        R"("visible":true,"enabled":true,"focus":true,)"
                        R"x("parts":[{"text":":-)","rect":{"left":100,"top":36,"right":116,)x"
                        R"("bottom":52}}],"children":[]})"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find(R"({"text":"Hello","rect":{"left":10,"top":36,)"), std::string::npos)
        << dump;
    EXPECT_NE(dump.find(R"("color":"#FF0000"})"), std::string::npos) << dump;
    EXPECT_TRUE(dump.ends_with(R"(,"waitCursor":false,"messageBox":null})")) << dump;
}

// Each dump lists the sounds played since the one before, also once the record of played
// sounds lets its oldest go.
TEST_F(DriverTest, EachDumpListsTheSoundsPlayedSinceThePreviousOne) {
    struct Case {
        int before;   // played before the first dump
        int between;  // played between the dumps
    };
    // The record keeps the newest 1000 sounds, as newest models it. With 1005 sounds before, the
    // first dump holds s6 to s1005; with 1200 between, the second dump holds the last 1000 of
    // those.
    for (const Case c : {Case{3, 2}, Case{0, 0}, Case{1000, 1}, Case{1005, 3}, Case{2500, 1200}}) {
        SCOPED_TRACE(std::to_string(c.before) + " then " + std::to_string(c.between));
        Driver driver;
        // Headless mode is what makes RecordIfHeadless record; the audio device is restored after
        // the loop.
        sound::UseHeadless();
        int played = 0;
        const auto play = [&played](int count) {
            std::vector<std::string> names;
            for (int i = 0; i < count; ++i) {
                names.push_back("s" + std::to_string(++played));
                sound::RecordIfHeadless(ToUtf16(names.back()));
            }
            return names;
        };
        const auto newest = [](std::vector<std::string> names) {
            const std::size_t kept = std::min<std::size_t>(names.size(), 1000);
            return std::vector<std::string>(names.end() - static_cast<std::ptrdiff_t>(kept),
                                            names.end());
        };
        const std::vector<std::string> first = newest(play(c.before));
        EXPECT_EQ(testing::ParseScreenDump(driver.Dump()).sounds, first);
        const std::vector<std::string> second = newest(play(c.between));
        EXPECT_EQ(testing::ParseScreenDump(driver.Dump()).sounds, second);
        // A third dump, with nothing played since the second, lists no sounds.
        EXPECT_TRUE(testing::ParseScreenDump(driver.Dump()).sounds.empty());
    }
    sound::UseAudioDevice();
}

TEST_F(DriverTest, DumpTellsWhetherTheWaitCursorIsShown) {
    // SetCursor returns the cursor it replaced; setting that cursor back should clear the flag.
    const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    EXPECT_TRUE(testing::ParseScreenDump(driver_.Dump()).waitCursor);
    SetCursor(previous);
    EXPECT_FALSE(testing::ParseScreenDump(driver_.Dump()).waitCursor);
}

TEST_F(DriverTest, TheComposeListenerHearsWhatChangedOnTheScreen) {
    std::vector<RECT> changes;
    driver_.OnCompose(
        [&changes](const gdi::Surface&, const RECT& changed) { changes.push_back(changed); });
    driver_.Screen();
    const RECT area{20, 30, 60, 50};
    InvalidateRect(window_, &area, TRUE);
    driver_.Screen();
    driver_.Screen();
    // The first compose covers the whole 240x320 screen, and the invalidated client rect comes
    // back moved down 26. For the compose with nothing new, the check accepts any empty rect, not
    // only all zeros.
    const std::vector<RECT> expected{{0, 0, 240, 320}, {20, 56, 60, 76}, {0, 0, 0, 0}};
    ASSERT_EQ(changes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(EqualRect(&changes[i], &expected[i]) ||
                    (IsRectEmpty(&changes[i]) && IsRectEmpty(&expected[i])))
            << "compose " << i;
    }
}

TEST_F(DriverTest, AnswerWithoutMessageBoxIsAnError) {
    EXPECT_THROW(driver_.Answer("ok"), AutomationError);
}

// Runs a script as script mode does: one line per idle point of whatever loop is running.
std::optional<std::string> RunScript(Driver& driver, std::string_view text) {
    ScriptRunner runner(ParseScript(text));
    user::SetIdleHook([&] {
        if (runner.Finished()) {
            return false;
        }
        runner.RunNext(driver);
        return true;
    });
    while (!runner.Finished()) {
        runner.RunNext(driver);
    }
    user::SetIdleHook(nullptr);
    return runner.Failure();
}

TEST_F(DriverTest, ScriptAnswersTheMessageBoxThatATapOpened) {
    // Client x 200 is in the right half, so the tap opens the box. The following lines run at the
    // box's idle points while MessageBoxW is still inside the tap.
    const auto failure = RunScript(driver_,
                                   "tap 200 100\n"
                                   "expect-text Leave?\n"
                                   "dump /dev/null\n"
                                   "answer yes\n"
                                   "expect-no-text Leave?\n");

    EXPECT_FALSE(failure) << *failure;
    EXPECT_EQ(messageBoxResult, IDYES);
}

TEST_F(DriverTest, ScriptTapsTextByWhatItReads) {
    const std::optional<RECT> text = driver_.FindText(u"Hello again");
    ASSERT_TRUE(text);
    const WORD middleX = static_cast<WORD>((text->left + text->right) / 2);
    // Turns the screen middle into client coordinates by taking 26 off y.
    const WORD middleY = static_cast<WORD>((text->top + text->bottom) / 2 - 26);

    const auto failure = RunScript(driver_, "tap-text Hello again\ntap-text Farewell\n");

    // The first line taps, and the second fails with a message quoting the line and the command.
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, "script line 2 (tap-text Farewell): no text on screen to tap: Farewell");
    EXPECT_SEQUENCE(received.Only({WM_LBUTTONDOWN}), "a tap in the middle of the text",
                    {{WM_LBUTTONDOWN, kSent | kLParam, 0, MAKELPARAM(middleX, middleY)}});
}

TEST_F(DriverTest, ScriptFailureNamesTheLine) {
    const auto failure = RunScript(driver_,
                                   "# greeting\n"
                                   "expect-text Hello\n"
                                   "expect-text Goodbye\n"
                                   "tap 10 100\n");

    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, "script line 3 (expect-text Goodbye): text not on screen: Goodbye");
    EXPECT_SEQUENCE(received.Only({WM_LBUTTONDOWN}), "the script stops at the failed line", {});
    // Hello is already shown, so that wait ends at its first look. In the next script, "Good bye"
    // with its space is the TEXT, and 2 s of virtual time pass before it fails.
    EXPECT_FALSE(RunScript(driver_, "wait-text Hello 1\n"));
    EXPECT_EQ(RunScript(driver_, "idle\nwait-text Good bye 2\n"),
              "script line 2 (wait-text Good bye 2): text not on screen after 2 s: Good bye");
}

}  // namespace
}  // namespace platform::automation
