// A full-screen shell dialog as the About box uses it: SHInitDialog with the OK button, a
// Back soft key of its own and the Back key overridden, so that only Back closes it.
#include "aygshell/done_button.h"
#include "aygshell/menu_bar.h"
#include "shell_test_fixture.h"

namespace platform::aygshell {
namespace {

using namespace message_sequence;

// The commands and hot keys the About box received.
Recorder& DialogLog() {
    static Recorder log;
    return log;
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            SHINITDLGINFO init{SHIDIM_FLAGS, dialog,
                               SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
            SHInitDialog(&init);
            SHMENUBARINFO bar{};
            bar.cbSize = kDeviceMenuBarInfoSize;
            bar.hwndParent = dialog;
            bar.nToolBarId = fixture::kBackBar;
            bar.hInstRes = GetModuleHandleW(nullptr);
            SHCreateMenuBar(&bar);
            SendMessageW(
                bar.hwndMB, SHCMBM_OVERRIDEKEY, VK_TBACK,
                MAKELPARAM(SHMBOF_NODEFAULT | SHMBOF_NOTIFY, SHMBOF_NODEFAULT | SHMBOF_NOTIFY));
            return TRUE;
        }
        case WM_COMMAND:
            DialogLog().Received(dialog, message, wParam, lParam);
            if (LOWORD(wParam) == fixture::kBack) {
                EndDialog(dialog, 2);
            }
            return TRUE;
        case WM_HOTKEY:
            DialogLog().Received(dialog, message, wParam, lParam);
            if (HIWORD(static_cast<DWORD_PTR>(lParam)) == VK_ESCAPE) {
                SHSendBackToFocusWindow(message, wParam, lParam);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

using ShellDialogTest = ShellTest;

TEST_F(ShellDialogTest, OnlyTheBackSoftKeyClosesTheAboutBox) {
    DialogLog().Clear();
    RECT placed{};
    bool doneShown = false;
    steps_.Then([&] {
        HWND dialog = GetActiveWindow();
        GetWindowRect(dialog, &placed);
        doneShown = DoneButtonOf(dialog) != nullptr &&
                    (GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN);
        EXPECT_TRUE(driver_.HasText(u"NUV PDA Build 1020"));
        driver_.Screenshot(std::filesystem::path(::testing::TempDir()) / "about_box.png");
        RECT ok;
        GetWindowRect(DoneButtonOf(dialog), &ok);
        driver_.Tap(Centre(ok).x, Centre(ok).y);  // answered, does not close
        driver_.Key("back");                      // overridden: a hot key, does not close
    });
    steps_.Then([&] { driver_.Key("soft1"); });
    const INT_PTR result =
        DialogBoxParamW(instance_, MAKEINTRESOURCEW(fixture::kAboutBox), main_, AboutProc, 0);
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(doneShown);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(placed.top, work.top);
    // The menu bar's row stays free for the bar.
    EXPECT_EQ(placed.bottom, work.bottom - MenuBarHeight());
    EXPECT_SEQUENCE(
        DialogLog(), "Done, Back key, Back soft key",
        Command(IDOK) + Sequence{{WM_HOTKEY, kSent}, {WM_HOTKEY, kSent}} + Command(fixture::kBack));
}

}  // namespace
}  // namespace platform::aygshell
