// Modal dialogs as the program's pages use them: the messages a dialog procedure gets,
// the owner disabled while it runs, EndDialog's result, the focus rule of WM_INITDIALOG and
// moving between controls with the navigation pad.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "message_sequence.h"
#include "platform/clock.h"
#include "platform/dialog_template.h"
#include "platform/driver.h"
#include "platform/testing/idle_steps.h"
#include "win32/windows.h"

namespace platform::dialog {
namespace {

using namespace message_sequence;

// The style shared by every item of the page.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Items are given in dialog units. The tab stops are 1001, 1000 and 1005; the two radio buttons
// form one group begun at 1000; the combo box's WS_GROUP ends that group. The static text at 1012
// has no tab stop.
DialogTemplate PageTemplate() {
    DialogTemplate page;
    page.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION;
    page.cx = 156;
    page.cy = 177;
    page.title = u"Dialog";
    page.pointSize = 8;
    page.fontFace = u"MS Shell Dlg";
    page.items = {
        {kStaticClass, u"Note", 0, 1012, kChild | SS_LEFT, 0, 7, 7, 140, 10},
        {kButtonClass, u"Save history", 0, 1001, kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 7, 20,
         140, 12},
        {kButtonClass, u"Animated", 0, 1000, kChild | BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 0,
         7, 36, 140, 12},
        {kButtonClass, u"Simple", 0, 1002, kChild | BS_AUTORADIOBUTTON, 0, 7, 50, 140, 12},
        {kComboBoxClass, u"", 0, 1005, kChild | CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP | WS_GROUP,
         0, 7, 66, 140, 60},
    };
    return page;
}

// What the dialog procedure received of WM_SETFONT, WM_INITDIALOG and WM_COMMAND.
Recorder seen;
// Set by WM_INITDIALOG so the test can check the parameter after the dialog has gone.
LPARAM initParam = 0;

// Records the messages under test. OK ends the dialog with 40 and Cancel with 41, so a test can
// tell from the result which one closed it.
INT_PTR CALLBACK RecordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            initParam = lParam;
            SetWindowLongW(dialog, DWL_USER, lParam);
            seen.Received(dialog, message, wParam, lParam);
            // TRUE lets the dialog manager put the focus on the control passed in wParam.
            return TRUE;
        case WM_COMMAND:
            seen.Received(dialog, message, wParam, lParam);
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, LOWORD(wParam) == IDOK ? 40 : 41);
            }
            return TRUE;
        case WM_SETFONT:
            seen.Received(dialog, message, wParam, lParam);
            return FALSE;
        default:
            return FALSE;
    }
}

// The expected notification for a click: the id in the low word of wParam and BN_CLICKED in the
// high word.
Message Clicked(WORD id) {
    return {WM_COMMAND, kSent | kWParam, MAKEWPARAM(id, BN_CLICKED)};
}

class DialogBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test starts on a virtual clock at 0 and returns to the real one in TearDown.
        Clock::Get().UseVirtual(0);
        seen.Clear();
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.lpszClassName = u"DialogTestOwner";
        // DefWindowProcW as the procedure, so the owner does nothing of its own and only its
        // enabled state is observed.
        RegisterClassW(&windowClass);
        owner_ = CreateWindowExW(0, u"DialogTestOwner", u"Owner", WS_VISIBLE, 0, 26, 240, 294,
                                 nullptr, nullptr, nullptr, nullptr);
        // The template is encoded once per test and handed to every Run.
        bytes_ = EncodeDialogTemplate(PageTemplate());
    }
    void TearDown() override {
        DestroyWindow(owner_);
        driver_.Idle();
        Clock::Get().UseReal();
    }

    // The steps queued on steps_ run while this call is still inside the dialog's modal loop; it
    // returns the value given to EndDialog.
    INT_PTR Run(LPARAM param = 0) {
        return DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes_.data()),
                                       owner_, RecordingProc, param);
    }

    // Screen centre of a control of the open dialog.
    static POINT CentreOf(HWND control) {
        RECT rect;
        GetWindowRect(control, &rect);
        // Screen coordinates, as the driver's taps expect.
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    HWND owner_ = nullptr;
    std::vector<BYTE> bytes_;
    automation::Driver driver_;
    testing::IdleSteps steps_;
};

TEST_F(DialogBoxTest, InitialisesWithParameterAndFocusOnFirstTabStop) {
    int focusAtStart = 0;
    HWND dialog = nullptr;
    HWND firstTabStop = nullptr;
    bool ownerEnabled = true;
    steps_.Then([&] {
        focusAtStart = GetDlgCtrlID(GetFocus());
        dialog = GetParent(GetFocus());
        firstTabStop = GetDlgItem(dialog, 1001);
        ownerEnabled = IsWindowEnabled(owner_);
        EXPECT_EQ(GetWindowLongW(dialog, DWL_USER), 1234);
        // Posted, not sent, so OK arrives through the dialog's own message loop.
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Run(1234), 40);
    EXPECT_EQ(initParam, 1234);
    // The first tab stop is 1001, because the static 1012 before it has none.
    EXPECT_EQ(focusAtStart, 1001);
    // The owner is disabled while the dialog runs and enabled again after it ends.
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_FALSE(IsWindow(dialog));
    // WM_SETFONT comes before WM_INITDIALOG, whose wParam is the control that gets the focus.
    EXPECT_SEQUENCE(seen, "the dialog's life",
                    To(dialog, {{WM_SETFONT, kSent},
                                {WM_INITDIALOG, kSent | kWParam | kLParam,
                                 reinterpret_cast<WPARAM>(firstTabStop), 1234},
                                {WM_COMMAND, kSent | kWParam, IDOK}}));
}

TEST_F(DialogBoxTest, NavigationPadMovesBetweenTabStopsAndWraps) {
    std::vector<int> focused;
    auto record = [&] { focused.push_back(GetDlgCtrlID(GetFocus())); };
    steps_.Then([&] {
        // Down moves from 1001 to 1000, then past the rest of the radio group to 1005, then wraps
        // to 1001. Up from there wraps back to 1005.
        driver_.Key("down");
        record();
    });
    steps_.Then([&] {
        driver_.Key("down");
        record();
    });
    steps_.Then([&] {
        driver_.Key("down");
        record();
    });
    steps_.Then([&] {
        driver_.Key("up");
        record();
    });
    steps_.Then([&] { driver_.Key("back"); });
    // The back key closes the dialog with 41, RecordingProc's result for IDCANCEL.
    EXPECT_EQ(Run(), 41);
    EXPECT_EQ(focused, (std::vector<int>{1000, 1005, 1001, 1005}));
}

TEST_F(DialogBoxTest, TapsCheckAndRadioButtonsAndNotifyTheDialog) {
    steps_.Then([&] {
        HWND dialog = GetParent(GetFocus());
        const POINT check = CentreOf(GetDlgItem(dialog, 1001));
        // An auto check box toggles on a tap.
        driver_.Tap(check.x, check.y);
        const POINT simple = CentreOf(GetDlgItem(dialog, 1002));
        driver_.Tap(simple.x, simple.y);
        EXPECT_EQ(IsDlgButtonChecked(dialog, 1001), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, 1002), BST_CHECKED);
        const POINT animated = CentreOf(GetDlgItem(dialog, 1000));
        // Tapping another auto radio button clears the rest of its group.
        driver_.Tap(animated.x, animated.y);
        EXPECT_EQ(IsDlgButtonChecked(dialog, 1000), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, 1002), BST_UNCHECKED);
        CheckRadioButton(dialog, 1000, 1002, 1002);
        EXPECT_EQ(IsDlgButtonChecked(dialog, 1000), BST_UNCHECKED);
        EndDialog(dialog, 7);
    });
    EXPECT_EQ(Run(), 7);
    // Only the three taps appear; CheckRadioButton and EndDialog add no WM_COMMAND.
    EXPECT_SEQUENCE(seen.Only({WM_COMMAND}), "three taps",
                    {Clicked(1001), Clicked(1002), Clicked(1000)});
}

TEST_F(DialogBoxTest, ControlsSitAtTheirDialogUnitPositions) {
    steps_.Then([&] {
        HWND dialog = GetParent(GetFocus());
        // Each coordinate maps on its own: position (7, 36), size 140 x 12.
        RECT mapped{7, 36, 140, 12};
        // Each field is mapped on its own, so right and bottom come back as the pixel width and
        // height.
        ASSERT_TRUE(MapDialogRect(dialog, &mapped));
        RECT actual;
        GetWindowRect(GetDlgItem(dialog, 1000), &actual);
        POINT origin{0, 0};
        ClientToScreen(dialog, &origin);
        // The position is measured from the dialog's client origin, as the template places items.
        EXPECT_EQ(actual.left - origin.x, mapped.left);
        EXPECT_EQ(actual.top - origin.y, mapped.top);
        EXPECT_EQ(actual.right - actual.left, mapped.right);
        EXPECT_EQ(actual.bottom - actual.top, mapped.bottom);
        EndDialog(dialog, 0);
    });
    Run();
}

TEST_F(DialogBoxTest, MissingTemplateFailsWithMinusOne) {
    // Resource 4242 does not exist, so the call fails with -1 and leaves the owner enabled.
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(4242), owner_, RecordingProc, 0), -1);
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

}  // namespace
}  // namespace platform::dialog

namespace platform::dialog {
namespace {

TEST_F(DialogBoxTest, DropDownListOpensByTapAndByKeysAndReportsChanges) {
    std::vector<std::u16string> picked;
    HWND combo = nullptr;
    auto fill = [&] {
        combo = GetDlgItem(GetParent(GetFocus()), 1005);
        // CBS_SORT orders them Mono, Sans, Serif, so index 0 is Mono.
        for (const char16_t* face : {u"Serif", u"Mono", u"Sans"}) {
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face));
        }
        SendMessageW(combo, CB_SETCURSEL, 0, 0);  // no notification for the program's own change
    };
    auto current = [&] {
        WCHAR text[32] = {};
        // 32 characters hold any of the three names with their terminator.
        SendMessageW(combo, CB_GETLBTEXT, SendMessageW(combo, CB_GETCURSEL, 0, 0),
                     reinterpret_cast<LPARAM>(text));
        picked.push_back(text);
    };
    steps_.Then([&] {
        fill();
        current();
        const POINT box = CentreOf(combo);
        driver_.Tap(box.x, box.y);  // opens the list; the next step runs inside it
    });
    steps_.Then([&] {
        // The list shows below the box: its third row is "Serif".
        RECT rect;
        GetWindowRect(combo, &rect);
        const int row = rect.bottom - rect.top;
        // Rows are taken as tall as the closed box and counted from its bottom edge. With a
        // 20-pixel box, the tap lands 50 pixels below, in the middle of the third row, Serif.
        driver_.Tap(rect.left + 10, rect.bottom + row * 2 + row / 2);
    });
    steps_.Then([&] {
        current();
        driver_.Key("enter");  // opens it again
    });
    steps_.Then([&] {
        // Up moves from Serif to Sans, and Enter picks it.
        driver_.Key("up");
        driver_.Key("enter");
    });
    steps_.Then([&] {
        current();
        driver_.Key("right");  // the navigation pad steps through a closed list
        current();
        EndDialog(GetParent(combo), 0);
    });
    Run();
    EXPECT_EQ(picked, (std::vector<std::u16string>{u"Mono", u"Serif", u"Sans", u"Serif"}));
    const Sequence commands = seen.Only({WM_COMMAND});
    // The tap, the keyboard pick and the right key each send one CBN_SELCHANGE; CB_SETCURSEL sends
    // none, so there are three.
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(),
                            [](const Message& command) {
                                return command.wParam == MAKEWPARAM(1005, CBN_SELCHANGE);
                            }),
              3);
}

}  // namespace
}  // namespace platform::dialog
