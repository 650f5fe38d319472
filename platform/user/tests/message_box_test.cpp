// Message boxes: modal over a disabled owner, drawn, answered by keys, taps or the driver.
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/testing/drawn_text.h"
#include "user_test_support.h"

using platform::user::AnswerMessageBox;
using platform::user::InjectKey;
using platform::user::InjectPointer;
using platform::user::OpenMessageBox;
using platform::user::PointerAction;
using user_test::RecorderClass;

namespace {

class MessageBoxTest : public user_test::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The buttons follow the host's locale: the tests choose it.
        SetLocale("C.UTF-8");
        owner_ = CreateTopLevel(RecorderClass(u"Recorder"));
        Settle();
    }
    void TearDown() override {
        // Removed so that later tests see the host's own locale again.
        unsetenv("LC_ALL");
        WindowTest::TearDown();
    }
    static void SetLocale(const char* locale) { setenv("LC_ALL", locale, 1); }

    // Runs `act` once, the first time the box's loop has nothing to do.
    int Show(UINT type, std::function<void()> act) {
        bool done = false;
        // `done` is captured by reference, so after its single run the hook only returns false.
        // The hook is cleared once MessageBoxW returns, so it never fires in a later loop.
        platform::user::SetIdleHook([&done, act] {
            if (done) {
                return false;
            }
            done = true;
            act();
            return true;
        });
        const int result = MessageBoxW(owner_, u"Do you really want to exit?", u"NUV", type);
        platform::user::SetIdleHook(nullptr);
        return result;
    }

    platform::gdi::Surface Screen() {
        // A fresh 240 by 320 surface is composed on every call, so each check sees the screen as
        // it is now.
        platform::gdi::Surface screen(240, 320);
        platform::user::ComposeScreen(screen);
        return screen;
    }

    bool ScreenShows(const std::u16string& text) {
        return platform::testing::FindDrawnText(Screen(), text) != nullptr;
    }

    // Taps the middle of the first string on the screen that reads `text`; false when none
    // does.
    bool TapText(const std::u16string& text) {
        const platform::gdi::Surface screen = Screen();
        const auto* record = platform::testing::FindDrawnText(screen, text);
        if (record == nullptr) {
            return false;
        }
        // The middle of the drawn text's rectangle: for example, left 100 and right 130 give x
        // 115.
        const POINT centre{(record->rect.left + record->rect.right) / 2,
                           (record->rect.top + record->rect.bottom) / 2};
        // There is no pumping here. The box's own loop delivers the tap after the hook returns.
        InjectPointer(PointerAction::Down, centre);
        InjectPointer(PointerAction::Up, centre);
        return true;
    }

    HWND owner_ = nullptr;
};

TEST_F(MessageBoxTest, TheDriverReadsAndAnswersTheOpenBoxWhileTheOwnerIsDisabled) {
    std::optional<platform::user::MessageBoxSnapshot> seen;
    bool ownerEnabled = true;
    bool wrongAnswerTaken = true;
    const int result = Show(MB_YESNO | MB_ICONQUESTION, [&] {
        seen = OpenMessageBox();
        ownerEnabled = IsWindowEnabled(owner_);
        // IDCANCEL is not one of the buttons of a Yes/No box, so AnswerMessageBox refuses it.
        wrongAnswerTaken = AnswerMessageBox(IDCANCEL);
        AnswerMessageBox(IDNO);
    });
    EXPECT_EQ(result, IDNO);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->caption, u"NUV");
    EXPECT_EQ(seen->text, u"Do you really want to exit?");
    EXPECT_EQ(seen->type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_FALSE(wrongAnswerTaken);
    // Once the box is closed, the owner is enabled again and is the active window, and the box's
    // window is destroyed.
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_EQ(GetActiveWindow(), owner_);
    EXPECT_FALSE(OpenMessageBox());
    EXPECT_FALSE(AnswerMessageBox(IDOK));
    EXPECT_FALSE(IsWindow(seen->hwnd));
}

TEST_F(MessageBoxTest, TheBoxShowsCaptionTextIconAndButtons) {
    bool shown = false;
    Show(MB_OK | MB_ICONEXCLAMATION, [&] {
        // "!" is how the exclamation icon is found as drawn text.
        shown = ScreenShows(u"NUV") && ScreenShows(u"!") && ScreenShows(u"OK");
        AnswerMessageBox(IDOK);
    });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(ScreenShows(u"OK"));
}

TEST_F(MessageBoxTest, EnterChoosesTheDefaultButtonAndEscapeTheCancellingOne) {
    struct Case {
        const char* name;
        UINT type;
        std::vector<UINT> keys;
        int expected;
    };
    // Enter picks the default button: the first one, or the second with MB_DEFBUTTON2. Two presses
    // of the right key move from Yes to Cancel. Escape picks Cancel where the box has one,
    // otherwise No, or OK on a box that has only OK.
    const Case cases[] = {
        {"enter on yes/no", MB_YESNO, {VK_RETURN}, IDYES},
        {"enter with the second default", MB_YESNO | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
        {"right then enter", MB_YESNOCANCEL, {VK_RIGHT, VK_RIGHT, VK_RETURN}, IDCANCEL},
        {"escape on yes/no", MB_YESNO, {VK_ESCAPE}, IDNO},
        {"escape on yes/no/cancel", MB_YESNOCANCEL, {VK_ESCAPE}, IDCANCEL},
        {"escape on ok/cancel", MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
        {"escape on ok", MB_OK | MB_ICONINFORMATION, {VK_ESCAPE}, IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Show(c.type,
                       [&c] {
                           // The keys are injected inside the hook, and the box's loop handles
                           // them after the hook returns.
                           for (UINT key : c.keys) {
                               InjectKey(key, true);
                               InjectKey(key, false);
                           }
                       }),
                  c.expected);
    }
}

TEST_F(MessageBoxTest, TappingAButtonAnswersWithIt) {
    const int result = Show(MB_YESNOCANCEL | MB_ICONERROR, [&] { TapText(u"No"); });
    EXPECT_EQ(result, IDNO);
}

// The standard buttons speak the system's language, taken from the host's locale.
TEST_F(MessageBoxTest, ButtonsFollowTheSystemLanguage) {
    struct Case {
        const char* locale;
        std::u16string yes;
        std::u16string no;
    };
    // German comes only from a locale starting with "de". Because the language is read each time,
    // setting the locale before each Show changes the buttons.
    for (const Case& c : {Case{"de_DE.UTF-8", u"Ja", u"Nein"}, Case{"C.UTF-8", u"Yes", u"No"},
                          Case{"en_GB.UTF-8", u"Yes", u"No"}}) {
        SCOPED_TRACE(c.locale);
        SetLocale(c.locale);
        bool shown = false;
        EXPECT_EQ(Show(MB_YESNO,
                       [&] {
                           shown = ScreenShows(c.yes) && ScreenShows(c.no);
                           TapText(c.no);
                       }),
                  IDNO);
        EXPECT_TRUE(shown);
    }
}

TEST_F(MessageBoxTest, ADriverPumpingAfterATapLetsTheAnsweredBoxEndFirst) {
    int idleCalls = 0;
    // The hook taps Yes and pumps at once. That pump must let the box end, so its loop never
    // becomes idle a second time.
    platform::user::SetIdleHook([&] {
        ++idleCalls;
        if (TapText(u"Yes")) {
            platform::user::PumpUntilIdle();
        }
        return true;
    });
    EXPECT_EQ(MessageBoxW(owner_, u"Exit?", u"NUV", MB_YESNO), IDYES);
    EXPECT_EQ(idleCalls, 1);
}

TEST_F(MessageBoxTest, TapsOnTheDisabledOwnerAreIgnored) {
    const int result = Show(MB_OK, [&] {
        // Screen (5, 300) lies on the disabled owner and not on the box, so the box stays open.
        InjectPointer(PointerAction::Down, {5, 300});
        InjectPointer(PointerAction::Up, {5, 300});
        platform::user::PumpUntilIdle();
        EXPECT_TRUE(OpenMessageBox());
        AnswerMessageBox(IDOK);
    });
    EXPECT_EQ(result, IDOK);
}

TEST_F(MessageBoxTest, AQuitWhileOpenClosesTheBoxAndReachesTheOuterLoop) {
    // A quit posted while the box is open closes it with IDNO. The quit then reaches the outer
    // GetMessageW with its exit code of 4.
    EXPECT_EQ(Show(MB_YESNO, [] { PostQuitMessage(4); }), IDNO);
    MSG msg{};
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 4u);
}

}  // namespace
