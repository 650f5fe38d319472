// The EDIT control in a dialog, as a user types into it: what the screen shows, what the
// program reads back, the limits and the notifications the dialog gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/driver.h"
#include "platform/dialog_template.h"
#include "platform/clock.h"
#include "platform/testing/idle_steps.h"
#include "user/desktop.h"
#include "win32/windows.h"

namespace platform::dialog {
namespace {

// Shared by all three fields; ES_AUTOHSCROLL lets the text scroll sideways past the field's width,
// and the number and password fields add ES_NUMBER and ES_PASSWORD to it.
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr int kName = 1001;
constexpr int kNumber = 1002;
constexpr int kPassword = 1003;

// Every WM_COMMAND wParam the dialog receives, in arrival order; it is global because FieldsProc
// is a plain callback, so it is cleared before the notifications a test counts.
std::vector<WPARAM> commands;

// Records each command first, so IDOK and IDCANCEL are listed too, then ends the dialog with that
// ID as Run's result.
INT_PTR CALLBACK FieldsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            // TRUE lets the dialog manager focus the first tab stop, the name field.
            return TRUE;
        case WM_COMMAND:
            commands.push_back(wParam);
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, LOWORD(wParam));
            }
            return TRUE;
        default:
            return FALSE;
    }
}

// At most 63 characters plus the terminator fit the buffer, and GetDlgItemTextW returns how many
// it copied, so a longer text comes back cut.
std::u16string TextOf(HWND dialog, int id) {
    WCHAR text[64] = {};
    const UINT length = GetDlgItemTextW(dialog, id, text, 64);
    return std::u16string(text, length);
}

class EditControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Clock::Get().UseVirtual(0);
        commands.clear();
        DialogTemplate fields;
        fields.style = WS_POPUP | WS_CAPTION;
        fields.cx = 156;
        fields.cy = 120;
        fields.title = u"Fields";
        fields.pointSize = 8;
        fields.fontFace = u"MS Shell Dlg";
        // The fields are 20 dialog units apart, in tab order name, number, password; a "down" key
        // moves the focus one field on.
        fields.items = {
            {kEditClass, u"Ann", 0, kName, kEditStyle, 0, 7, 7, 140, 13},
            {kEditClass, u"", 0, kNumber, kEditStyle | ES_NUMBER, 0, 7, 27, 140, 13},
            {kEditClass, u"", 0, kPassword, kEditStyle | ES_PASSWORD, 0, 7, 47, 140, 13},
        };
        bytes_ = EncodeDialogTemplate(fields);
    }
    void TearDown() override {
        driver_.Idle();
        Clock::Get().UseReal();
    }

    // Blocks in the modal loop; the steps queued on steps_ run inside it, and the value passed to
    // EndDialog is returned.
    INT_PTR Run() {
        return DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes_.data()),
                                       nullptr, FieldsProc, 0);
    }

    std::vector<WPARAM> CommandsOf(int id) const {
        std::vector<WPARAM> of;
        for (const WPARAM command : commands) {
            if (LOWORD(command) == id) {
                of.push_back(command);
            }
        }
        return of;
    }

    std::vector<BYTE> bytes_;
    automation::Driver driver_;
    testing::IdleSteps steps_;
};

TEST_F(EditControlTest, TypingShowsTheTextAndTellsTheDialogOfEachChange) {
    steps_.Then([&] {
        HWND dialog = GetParent(GetFocus());
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), kName);
        EXPECT_TRUE(driver_.HasText(u"Ann"));
        // With the caret after "Ann", typing "a Bx" gives "Anna Bx" with the caret at 7; left
        // moves it to 6, just after B, and the backspace removes that B.
        SendDlgItemMessageW(dialog, kName, EM_SETSEL, 3, 3);
        driver_.Type(u"a Bx");
        driver_.Key("left");
        driver_.Type(u"\b");
        EXPECT_EQ(TextOf(dialog, kName), u"Anna x");
        EXPECT_TRUE(driver_.HasText(u"Anna x"));
        EXPECT_EQ(SendDlgItemMessageW(dialog, kName, EM_GETMODIFY, 0, 0), TRUE);
        EndDialog(dialog, 5);
    });
    EXPECT_EQ(Run(), 5);
    // Four typed characters and a backspace: an update and a change each, between the
    // focus coming and going.
    const auto name = CommandsOf(kName);
    // One EN_SETFOCUS, five pairs and one EN_KILLFOCUS make 12; the EM_SETSEL and the left key add
    // nothing.
    ASSERT_EQ(name.size(), 12u);
    EXPECT_EQ(name.front(), MAKEWPARAM(kName, EN_SETFOCUS));
    EXPECT_EQ(name.back(), MAKEWPARAM(kName, EN_KILLFOCUS));
    // i runs 1, 3, 5, 7, 9, covering indices 1 to 10, and leaves 11 for EN_KILLFOCUS.
    for (std::size_t i = 1; i + 1 < name.size(); i += 2) {
        EXPECT_EQ(name[i], MAKEWPARAM(kName, EN_UPDATE));
        EXPECT_EQ(name[i + 1], MAKEWPARAM(kName, EN_CHANGE));
    }
}

TEST_F(EditControlTest, NumberFieldTakesDigitsOnlyUpToItsLimit) {
    steps_.Then([&] {
        HWND dialog = GetParent(GetFocus());
        SendDlgItemMessageW(dialog, kNumber, EM_LIMITTEXT, 5, 0);
        EXPECT_EQ(SendDlgItemMessageW(dialog, kNumber, EM_GETLIMITTEXT, 0, 0), 5);
        driver_.Key("down");
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), kNumber);
        // ES_NUMBER refuses "a" and "-", the digits 1 to 5 fill the limit, and 6 and 7 are refused
        // as over it, which sends EN_MAXTEXT.
        driver_.Type(u"12a3-4567");
        EXPECT_EQ(TextOf(dialog, kNumber), u"12345");
        // The program's own text is not filtered, but the limit holds.
        SendDlgItemMessageW(dialog, kNumber, EM_SETSEL, 0, -1);
        SendDlgItemMessageW(dialog, kNumber, EM_REPLACESEL, 0,
                            reinterpret_cast<LPARAM>(u"ab:cdefg"));
        EXPECT_EQ(TextOf(dialog, kNumber), u"ab:cd");
        EndDialog(dialog, 5);
    });
    EXPECT_EQ(Run(), 5);
    const auto number = CommandsOf(kNumber);
    EXPECT_NE(std::find(number.begin(), number.end(), MAKEWPARAM(kNumber, EN_MAXTEXT)),
              number.end());
}

TEST_F(EditControlTest, PasswordFieldShowsOnlyItsStarsButGivesTheProgramTheText) {
    steps_.Then([&] {
        HWND dialog = GetParent(GetFocus());
        driver_.Key("down");
        driver_.Key("down");
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), kPassword);
        driver_.Type(u"s3cret");
        EXPECT_EQ(TextOf(dialog, kPassword), u"s3cret");
        EXPECT_EQ(GetWindowTextLengthW(GetDlgItem(dialog, kPassword)), 6);
        EXPECT_EQ(SendDlgItemMessageW(dialog, kPassword, EM_GETPASSWORDCHAR, 0, 0), u'*');
        EXPECT_TRUE(driver_.HasText(u"******"));
        EXPECT_FALSE(driver_.HasText(u"s3cret"));
        // Neither the window tree nor the text map of a dump holds it.
        EXPECT_EQ(driver_.Dump().find("s3cret"), std::string::npos);
        EndDialog(dialog, 5);
    });
    EXPECT_EQ(Run(), 5);
}

TEST_F(EditControlTest, EnterInAFieldIsTheDialogsOkAndBackItsCancel) {
    steps_.Then([&] {
        driver_.Type(u"x");
        driver_.Key("enter");
    });
    EXPECT_EQ(Run(), IDOK);
    // The second Run builds a new dialog from the same bytes; its step is queued only after the
    // first Run returns, so it runs in that second dialog.
    commands.clear();
    steps_.Then([&] { driver_.Key("back"); });
    EXPECT_EQ(Run(), IDCANCEL);
}

TEST_F(EditControlTest, SettingTheTextIsAChangeAndATapGivesTheFocus) {
    steps_.Then([&] {
        HWND dialog = GetParent(GetFocus());
        // Cleared inside the step so the counts start at the program's own text change, after the
        // dialog's opening notifications.
        commands.clear();
        SetDlgItemTextW(dialog, kNumber, u"42");
        EXPECT_EQ(TextOf(dialog, kNumber), u"42");
        // Text set by the program leaves the modify flag FALSE, unlike the typing in the first
        // test.
        EXPECT_EQ(SendDlgItemMessageW(dialog, kNumber, EM_GETMODIFY, 0, 0), FALSE);
        RECT field;
        GetWindowRect(GetDlgItem(dialog, kNumber), &field);
        // GetWindowRect gives screen coordinates; a point 3 pixels inside the right edge and
        // halfway down lies right of the short text "42".
        driver_.Tap(field.right - 3, (field.top + field.bottom) / 2);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), kNumber);
        DWORD start = 0;
        DWORD end = 0;
        SendDlgItemMessageW(dialog, kNumber, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                            reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 2u) << "a tap right of the text puts the caret at its end";
        EXPECT_EQ(end, 2u);
        EndDialog(dialog, 5);
    });
    EXPECT_EQ(Run(), 5);
    const auto number = CommandsOf(kNumber);
    ASSERT_GE(number.size(), 2u);
    // SetDlgItemTextW's EN_UPDATE and EN_CHANGE come before the tap's EN_SETFOCUS; ASSERT_GE keeps
    // this indexing in range.
    EXPECT_EQ(number[0], MAKEWPARAM(kNumber, EN_UPDATE));
    EXPECT_EQ(number[1], MAKEWPARAM(kNumber, EN_CHANGE));
}

}  // namespace
}  // namespace platform::dialog
