/*
 * Drives the chat window through a fixture. Each test queues steps with Then before calling Open
 * for a contact, and the steps run while that window is shown. The last step is always Back, added
 * by ThenBack. Values read inside a step are copied into locals captured by reference, and the
 * test asserts on them after Open returns. The tests cover how the contact strip, message list,
 * input box and smiley picker share the client area; what Enter, Send and Back do to the input
 * text; the smiley picker; and how conversations behave when switching contacts in the strip.
 */
#include <gtest/gtest.h>

#include "chat_fixture.h"
#include "win32/aygshell.h"
#include "win32/menu.h"
#include "win32/user.h"

namespace nuv::test {
namespace {

using Strings = std::vector<std::string>;

// Looked up with GetDlgItem like the other control ids, so it has to match the id the window gives
// its message list.
constexpr int kMessageList = 12345;

class ChatWindow : public ChatWindowTest {
  protected:
    HWND Control(int id) { return GetDlgItem(chat_.GetWindow(), id); }
    // MapWindowPoints with a count of two treats the RECT as its top-left and bottom-right
    // corners. This turns screen coordinates into the chat window's client coordinates, so results
    // compare directly with GetClientRect.
    RECT Placement(HWND control) {
        RECT rect{};
        GetWindowRect(control, &rect);
        MapWindowPoints(nullptr, chat_.GetWindow(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // Sends the command synchronously with a zero lParam, as a menu item or soft key would.
    void Command(UINT id) { SendMessageW(chat_.GetWindow(), WM_COMMAND, id, 0); }
    // True when the screen, once every pending paint is done, shows `text`.
    bool Shows(const char16_t* text) {
        driver_.Idle();
        return driver_.HasText(text);
    }
    std::u16string Title() {
        // GetWindowTextW writes at most 63 characters plus the terminator into this buffer.
        WCHAR title[64] = {};
        GetWindowTextW(chat_.GetWindow(), title, 64);
        return title;
    }
    // Ends the window with Back, after the test's own steps.
    void ThenBack() {
        // Queued after the test's own Then calls, so the window closes only once every earlier
        // step has run.
        Then([this] { Command(kBackCommand); });
    }
};

TEST_F(ChatWindow, ControlsShareTheScreenBetweenStripListAndInputBox) {
    LoadSmileys(kAnimatedSmileys);
    RECT client{};
    RECT strip{};
    RECT list{};
    RECT input{};
    RECT picker{};
    bool pickerHidden = false;
    // Placements are read while the window is open and asserted only after Open returns.
    Then([&] {
        GetClientRect(chat_.GetWindow(), &client);
        strip = Placement(chat_.GetContactStrip().GetWindow());
        list = Placement(Control(kMessageList));
        input = Placement(Control(kInputBoxId));
        picker = Placement(Control(kSmileyPickerId));
        pickerHidden = !IsWindowVisible(Control(kSmileyPickerId));
        EXPECT_EQ(GetFocus(), Control(kInputBoxId));
    });
    ThenBack();
    Open(Ann());
    // The strip is 20 high across the top and the list fills the space below it down to the input
    // box. The input box is 40 high at the bottom. The picker covers exactly the list's vertical
    // span but starts hidden.
    EXPECT_EQ(strip.top, 0);
    EXPECT_EQ(strip.bottom, 20);
    EXPECT_EQ(strip.right, client.right);
    EXPECT_EQ(list.top, 20);
    EXPECT_EQ(list.bottom, input.top);
    EXPECT_EQ(input.bottom, client.bottom);
    EXPECT_EQ(input.bottom - input.top, 40);
    EXPECT_EQ(picker.top, list.top);
    EXPECT_EQ(picker.bottom, list.bottom);
    EXPECT_TRUE(pickerHidden);
}

// Enter sends by the send mode: once, twice, or never; a box of nothing but line breaks
// keeps them.
TEST_F(ChatWindow, SendModeDecidesWhatEnterDoes) {
    LoadSmileys(kTextSmileys);
    struct Case {
        unsigned mode;
        const char* keys;  // letters, and '|' for Enter
        Strings sent;
        const char* left;
    };
    // Mode 1 sends on the first Enter. Mode 2 sends only on a second Enter in a row: "a|" leaves
    // "a\r\n", while "a||" sends "Me : a" and empties the box. Modes 0 and 3 never send, and each
    // Enter adds "\r\n".
    const Case cases[] = {
        {1, "a|", {"Me : a"}, ""},
        {1, "|", {}, "\r\n"},
        {2, "a|", {}, "a\r\n"},
        {2, "a||", {"Me : a"}, ""},
        {2, "||", {}, "\r\n\r\n"},
        {0, "a|", {}, "a\r\n"},
        {3, "a||", {}, "a\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mode ") + std::to_string(c.mode) + " keys " + c.keys);
        // Starts each case with no conversation, so no message or unsent text carries over from
        // the previous case.
        chat_.RemoveConversation(Ann());
        WriteSendMode(static_cast<int>(c.mode));
        // The step captures c by reference, which holds because Open runs it within this same loop
        // iteration.
        Then([&] {
            for (const char* key = c.keys; *key != 0; ++key) {
                if (*key == '|') {
                    driver_.Key("enter");
                } else {
                    driver_.Type(std::u16string(1, static_cast<char16_t>(*key)));
                }
            }
        });
        ThenBack();
        Open(Ann());
        EXPECT_EQ(Messages(Ann()), c.sent);
        EXPECT_EQ(Unsent(Ann()), c.left);
    }
}

TEST_F(ChatWindow, SendCutsTrailingLineBreaksAndIgnoresAnEmptyBox) {
    LoadSmileys(kTextSmileys);
    Then([&] {
        // The first Send hits an empty box, so the only recorded message must come from the later
        // soft1.
        Command(kSendCommand);  // nothing to send yet
        driver_.Type(u"abc");
        for (int i = 0; i < 3; ++i) {
            driver_.Key("enter");
        }
        driver_.Key("soft1");
    });
    ThenBack();
    Open(Ann());
    // The three trailing Enters are cut from the sent text, so the message reads "abc" and the box
    // is left empty.
    EXPECT_EQ(Messages(Ann()), Strings{"Me : abc"});
    EXPECT_EQ(Unsent(Ann()), "");
}

TEST_F(ChatWindow, PickerTakesTheListsPlaceAndSelectInsertsThePicture) {
    LoadSmileys(kAnimatedSmileys);
    Then([&] {
        driver_.Type(u"x");
        Command(kSmileCommand);
    });
    // Each check sits in a later step than the keys before it, so it sees the window as those keys
    // left it.
    Then([&] {
        EXPECT_TRUE(IsWindowVisible(Control(kSmileyPickerId)));
        EXPECT_TRUE(IsWindowEnabled(Control(kSmileyPickerId)));
        EXPECT_EQ(GetFocus(), Control(kSmileyPickerId));
        EXPECT_FALSE(IsWindowVisible(Control(kMessageList)));
        EXPECT_FALSE(IsWindowEnabled(Control(kInputBoxId)));
        EXPECT_FALSE(IsWindowEnabled(chat_.GetContactStrip().GetWindow()));
        EXPECT_EQ(Title(), u"Smileys");
        driver_.Key("right");  // the second picture: ":-)"
        driver_.Key("soft2");  // Select
    });
    Then([&] {
        EXPECT_FALSE(IsWindowVisible(Control(kSmileyPickerId)));
        EXPECT_TRUE(IsWindowVisible(Control(kMessageList)));
        EXPECT_EQ(GetFocus(), Control(kInputBoxId));
        EXPECT_EQ(Title(), u"Chat");
        Command(kSmileCommand);
    });
    Then([&] { driver_.Key("soft1"); });  // Back: nothing inserted, the window stays
    Then([&] { EXPECT_FALSE(IsWindowVisible(Control(kSmileyPickerId))); });
    ThenBack();
    Open(Ann());
    // "x" is followed by the picked picture's code; the second opening of the picker, closed with
    // Back, added nothing.
    EXPECT_EQ(Unsent(Ann()), "x:-)");
}

// The picker has nothing to delete: the hardware Back leaves it as its Back soft key does,
// and the window stays open with the text as it was.
TEST_F(ChatWindow, HardwareBackLeavesThePickerWithoutInserting) {
    LoadSmileys(kAnimatedSmileys);
    Then([&] {
        driver_.Type(u"x");
        Command(kSmileCommand);
    });
    Then([&] { driver_.Key("back"); });
    Then([&] {
        EXPECT_FALSE(IsWindowVisible(Control(kSmileyPickerId)));
        EXPECT_TRUE(IsWindowVisible(Control(kMessageList)));
        EXPECT_EQ(GetFocus(), Control(kInputBoxId));
        EXPECT_EQ(Title(), u"Chat");
    });
    ThenBack();
    EXPECT_EQ(Open(Ann()), 1);
    EXPECT_EQ(Unsent(Ann()), "x");
}

TEST_F(ChatWindow, TextSmileysGreySmileAndLeaveThePickerEmpty) {
    LoadSmileys(kTextSmileys);
    UINT smileState = 0;
    Then([&] {
        // SHCMBM_GETSUBMENU returns the popup behind the chat menu soft key. MIIM_STATE asks only
        // for fState, which is tested for MFS_GRAYED after the window closes.
        HWND bar = SHFindMenuBar(chat_.GetWindow());
        HMENU popup =
            reinterpret_cast<HMENU>(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, kChatMenuSoftKey));
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_STATE;
        GetMenuItemInfoW(popup, kSmileCommand, FALSE, &item);
        smileState = item.fState;
        // The commands are sent directly, bypassing the greyed item; with an empty picker neither
        // may insert anything.
        Command(kSmileCommand);
        Command(kSelectSmileyCommand);  // Select in an empty picker
    });
    ThenBack();
    Open(Ann());
    EXPECT_NE(smileState & MFS_GRAYED, 0u);
    EXPECT_EQ(Unsent(Ann()), "");
}

TEST_F(ChatWindow, BackInTheInputBoxDeletesACharacter) {
    LoadSmileys(kTextSmileys);
    Then([&] {
        driver_.Type(u"abc");
        // In the input box, "back" removes the last character, whereas in the picker it closes the
        // picker.
        driver_.Key("back");
    });
    ThenBack();
    Open(Ann());
    EXPECT_EQ(Unsent(Ann()), "ab");
}

TEST_F(ChatWindow, StripSwitchKeepsEachContactsUnsentTextAndTakesItsUnreadMark) {
    LoadSmileys(kTextSmileys);
    // Bob is opened first and given a waiting message, so the strip holds Bob before Ann.
    chat_.OpenConversation(Bob());
    Incoming(Bob(), u"waiting for you");
    Then([&] { driver_.Type(u"to Ann"); });
    Then([&] {
        SetFocus(chat_.GetContactStrip().GetWindow());
        driver_.Key("left");  // Ann is last: left goes to Bob
    });
    Then([&] {
        EXPECT_EQ(chat_.GetActiveContact(), Bob());
        EXPECT_TRUE(Shows(u"waiting for you"));
        EXPECT_FALSE(Shows(u"to Ann"));
        driver_.Key("right");
    });
    Then([&] { EXPECT_TRUE(Shows(u"to Ann")); });
    ThenBack();
    Open(Ann());
    // Both strip choices are recorded in order, and the owner sees each shown contact before a
    // final rebuild.
    EXPECT_EQ(ChosenInStrip(), (std::vector<CCLItem*>{Bob(), Ann()}));
    EXPECT_EQ(Unsent(Ann()), "to Ann");
    EXPECT_EQ(OwnerLog(), (Strings{"shown Ann", "shown Bob", "shown Ann", "rebuild"}));
}

TEST_F(ChatWindow, AMessageForTheShownContactAppearsAtOnceAndOthersWait) {
    LoadSmileys(kTextSmileys);
    Then([&] {
        driver_.Type(u"half typed");
        // Ann's message goes straight into the shown window. Bob's waits in his conversation
        // without adding him to the strip.
        Incoming(Ann(), u"for the window");
        Incoming(Bob(), u"for later");
    });
    Then([&] {
        EXPECT_TRUE(Shows(u"for the window"));
        EXPECT_FALSE(Shows(u"for later"));
        EXPECT_TRUE(Shows(u"half typed")) << "the input box is left alone";
    });
    ThenBack();
    Open(Ann());
    EXPECT_EQ(Messages(Bob()), Strings{"Bob : for later"});
    EXPECT_EQ(StripItems(), std::vector<CCLItem*>{Ann()});
}

}  // namespace
}  // namespace nuv::test
