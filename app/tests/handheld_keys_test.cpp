// The Back key as on the handheld: in a text field it deletes the character before the
// caret, with a drop-down list open it closes the list, and only elsewhere does it leave.
#include <string>

#include "program_runner.h"

namespace nuv::testing {
namespace {

using HandheldKeysTest = ProgramRunner;

// Coordinates are given for scale 1 and multiplied for the screen in use. For example, Tap(150,
// 46, 2) gives "tap 300 92".
std::string Tap(int x, int y, int scale) {
    return "tap " + std::to_string(x * scale) + " " + std::to_string(y * scale) + "\n";
}

// Only visible windows count, so a drop-down list window that still exists but is hidden reads as
// closed.
bool HasTopLevel(const ScreenDump& dump, const std::string& className) {
    for (const DumpWindow& window : dump.windows) {
        if (window.className == className && window.visible) {
            return true;
        }
    }
    return false;
}

// Seven digits are typed, and two Back presses must remove the last two characters rather than
// close the dialog. Once the check box has the focus, Back closes the whole dialog instead.
TEST_F(HandheldKeysTest, BackDeletesInTheAccountDialogsFieldsAndCancelsElsewhere) {
    for (const int scale : {1, 2}) {
        const fs::path typed = File("typed.json");
        ASSERT_EQ(RunScript("key soft1\n"
                            "key down\n"
                            "key right\n"
                            "menu Account...\n"
                            "expect-text ICQ number (UIN):\n"
                            "key down\n"  // the password
                            "key down\n"  // the server, empty for the demo network
                            "type 1234567\n"
                            "key back\n"
                            "key back\n"
                            "dump " +
                                typed.string() +
                                "\n"
                                "expect-text Remember password\n"
                                "button Remember password\n"  // the check box has the keys now
                                "key back\n"
                                "expect-no-text Remember password\n",
                            ScreenOptions(scale)),
                  0)
            << "scale " << scale;
        // The dump was taken while the server field had the focus, so the focus window is that
        // field.
        const ScreenDump dump = ReadDump(typed);
        const DumpWindow* field = dump.FocusWindow();
        ASSERT_NE(field, nullptr) << "scale " << scale;
        // Seven digits minus the two deleted by Back leave "12345".
        EXPECT_EQ(field->text, "12345") << "scale " << scale;
    }
}

// The tap opens the drop-down list. The first Back must close only that list, leaving the page
// with its Size: label. The second Back then leaves the page.
TEST_F(HandheldKeysTest, BackClosesAnOpenDropDownListBeforeThePage) {
    for (const int scale : {1, 2}) {
        const fs::path open = File("open.json");
        const fs::path closed = File("closed.json");
        ASSERT_EQ(RunScript("key soft1\n"
                            "menu Settings\n"
                            "key enter\n" +
                                Tap(150, 46, scale) + "dump " + open.string() +
                                "\n"
                                "key back\n"
                                "dump " +
                                closed.string() +
                                "\n"
                                "expect-text Size:\n"
                                "key back\n"
                                "expect-no-text Size:\n"
                                "expect-text Contact list font\n",
                            ScreenOptions(scale)),
                  0)
            << "scale " << scale;
        // ComboLBox is the window class of a Win32 combo box's drop-down list, so its visibility
        // tells whether the list is open.
        EXPECT_TRUE(HasTopLevel(ReadDump(open), "ComboLBox")) << "scale " << scale;
        EXPECT_FALSE(HasTopLevel(ReadDump(closed), "ComboLBox")) << "scale " << scale;
    }
}

}  // namespace
}  // namespace nuv::testing
