// The input box as a person uses it: typing, line breaks, deleting, moving the caret with the pad
// and the stylus, pictures among the text, and what the conversation window reads back (the text
// with codes, the items with the caret, the change notifications).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CCharItem.h"
#include "CEditStd.h"
#include "CGIFItem.h"
#include "CImageList.h"
#include "widget_window.h"
#include "win32/dialog.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace {

using widget_test::FlatPicture;

// The id the box is created with; the notification test expects it in the low word of WPARAM.
constexpr UINT kInputId = 110;
constexpr int kInputHeight = 40;

class EditStdTest : public widget_test::WidgetWindow {
  protected:
    void SetUp() override {
        WidgetWindow::SetUp();
        // smile_ supplies a picture path to insert and a flat colour that the pictures test
        // searches the screen for.
        smile_ = MakePicture(u"smile.gif", 0xFF8000);
    }
    // The box as the conversation window makes it, 240 wide, 40 high.
    void CreateInput(int width = 240, int height = kInputHeight) {
        // A fixed-pitch face makes every character as wide as the next.
        edit_.SetFont(u"DejaVu Sans Mono", -12);
        // Create is expected to return 1. The box sits at y 100 in the parent, with the requested
        // width and height.
        ASSERT_EQ(edit_.Create(WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP,
                               {0, 100, width, 100 + height}, parent_, kInputId),
                  1);
        edit_.SetFocus();
        // Idle runs after each action so that what the test reads back reflects messages already
        // handled.
        driver_.Idle();
    }
    CString WindowText() {
        WCHAR text[256] = {};
        GetWindowTextW(edit_.GetHWND(), text, 256);
        return text;
    }
    // Each WM_COMMAND the parent received counts as one change; the notification test shows that
    // each is this box's EN_CHANGE.
    int Changes() const { return static_cast<int>(Received(WM_COMMAND).size()); }
    // Keys the driver has no name for.
    void Press(UINT key) {
        // Sent straight to the box with lParam 0, bypassing the driver, for keys such as
        // VK_DELETE, VK_HOME and VK_END.
        SendMessageW(edit_.GetHWND(), WM_KEYDOWN, key, 0);
        driver_.Idle();
    }

    FlatPicture smile_;
    CEditStd edit_;
};

// --- Typing and the caret ----------------------------------------------------------------

// One step of a person at the keys: text to type, or a key.
struct Step {
    // Only the field matching kind is used; the helpers below leave the others empty.
    enum Kind { Type, Key, Press } kind;
    std::u16string text;  // Type
    const char* key;      // Key: a driver key name
    UINT virtualKey;      // Press
};
Step Typed(std::u16string text) {
    return {Step::Type, std::move(text), nullptr, 0};
}
Step Keyed(const char* name) {
    return {Step::Key, {}, name, 0};
}
Step Pressed(UINT key) {
    return {Step::Press, {}, nullptr, key};
}
const Step kEnter = Keyed("enter");
const Step kLeft = Keyed("left");
const Step kRight = Keyed("right");
// Backspace is typed as the character 0x08, not pressed as a virtual key.
const Step kBackspace = Typed(u"\b");

struct TypingCase {
    const char* name;
    std::vector<Step> steps;
    std::u16string text;
    int caret;
    int changes;
};

class EditTyping : public EditStdTest, public testing::WithParamInterface<TypingCase> {};

// After the steps, the stored text, the caret, the change count and the window text must all match
// the case.
TEST_P(EditTyping, ChangesTextCaretAndTellsTheParent) {
    const TypingCase& test = GetParam();
    CreateInput();
    for (const Step& step : test.steps) {
        switch (step.kind) {
            case Step::Type:
                driver_.Type(step.text);
                break;
            case Step::Key:
                driver_.Key(step.key);
                break;
            case Step::Press:
                Press(step.virtualKey);
                break;
        }
    }
    EXPECT_EQ(edit_.GetText().Str(), test.text);
    EXPECT_EQ(edit_.GetCurrentPos(), test.caret);
    EXPECT_EQ(Changes(), test.changes);
    EXPECT_EQ(WindowText().Str(), test.text);
}

// Changes count edits, not keys. In InsertsWhereTheCaretStands, 'a', 'b' and 'X' give three while
// Left gives none, and Enter inserts "\r\n" as one change. In HomeAndEndGoToTheLinesEnds, 2 + 1 +
// 2 + 1 + 1 gives seven, and '>' leaves the caret at 8. Escape and Tab insert nothing and are not
// counted.
INSTANTIATE_TEST_SUITE_P(
    Steps, EditTyping,
    testing::Values(
        TypingCase{"TypesAtTheCaret", {Typed(u"ab")}, u"ab", 2, 2},
        TypingCase{"EnterIsCarriageReturnAndLineFeed", {Typed(u"ab"), kEnter}, u"ab\r\n", 4, 3},
        TypingCase{"InsertsWhereTheCaretStands", {Typed(u"ab"), kLeft, Typed(u"X")}, u"aXb", 2, 3},
        TypingCase{"LeftStepsOverALineBreakAsOne", {Typed(u"a"), kEnter, kLeft}, u"a\r\n", 1, 2},
        TypingCase{"RightStepsOverALineBreakAsOne",
                   {Typed(u"a"), kEnter, Typed(u"b"), kLeft, kLeft, kRight},
                   u"a\r\nb",
                   3,
                   3},
        TypingCase{
            "BackspaceDeletesALineBreakWhole", {Typed(u"a"), kEnter, kBackspace}, u"a", 1, 3},
        TypingCase{"DeleteTakesALineBreakWhole",
                   {Typed(u"a"), kEnter, Typed(u"b"), kLeft, kLeft, Pressed(VK_DELETE)},
                   u"ab",
                   1,
                   4},
        TypingCase{
            "BackspaceAtTheStartChangesNothing", {Typed(u"a"), kLeft, kBackspace}, u"a", 0, 1},
        TypingCase{"DeleteAtTheEndChangesNothing", {Typed(u"a"), Pressed(VK_DELETE)}, u"a", 1, 1},
        TypingCase{"ControlCharactersAreNotText", {Typed(u"a\x1b\tb")}, u"ab", 2, 2},
        TypingCase{"UpGoesToTheSameColumnOfTheLineAbove",
                   {Typed(u"abc"), kEnter, Typed(u"de"), Keyed("up")},
                   u"abc\r\nde",
                   2,
                   6},
        TypingCase{"UpStopsAtTheEndOfAShorterLine",
                   {Typed(u"a"), kEnter, Typed(u"bcd"), Keyed("up")},
                   u"a\r\nbcd",
                   1,
                   5},
        TypingCase{"DownGoesToTheSameColumnOfTheLineBelow",
                   {Typed(u"abc"), kEnter, Typed(u"de"), Keyed("up"), kLeft, Keyed("down")},
                   u"abc\r\nde",
                   6,
                   6},
        TypingCase{"HomeAndEndGoToTheLinesEnds",
                   {Typed(u"ab"), kEnter, Typed(u"cd"), Pressed(VK_HOME), Typed(u"<"),
                    Pressed(VK_END), Typed(u">")},
                   u"ab\r\n<cd>",
                   8,
                   7}),
    [](const testing::TestParamInfo<TypingCase>& test) { return test.param.name; });

TEST_F(EditStdTest, EveryChangeReachesTheParentAsEnChangeWithTheBoxsIdAndWindow) {
    using namespace message_sequence;
    CreateInput();
    driver_.Type(u"a");
    driver_.Key("enter");
    const Message change{WM_COMMAND, kSent | kWParam | kLParam, MAKEWPARAM(kInputId, EN_CHANGE),
                         reinterpret_cast<LPARAM>(edit_.GetHWND())};
    // Each change must be sent to the parent as WM_COMMAND with the box's id and EN_CHANGE in
    // WPARAM and the box's window in LPARAM. Typing 'a' then Enter gives exactly two.
    EXPECT_SEQUENCE(Received(WM_COMMAND), "typing and Enter", To(parent_, {change, change}));
}

TEST_F(EditStdTest, TapPutsTheCaretWhereItLands) {
    CreateInput();
    driver_.Type(u"abcd");
    driver_.Key("enter");
    driver_.Type(u"efgh");
    const auto first = FindText(u"abcd");
    ASSERT_TRUE(first.has_value());
    // Just right of the second character's middle: between "ab" and "cd".
    const int charWidth = (first->right - first->left) / 4;
    driver_.Tap(first->left + 2 * charWidth + 1, (first->top + first->bottom) / 2);
    EXPECT_EQ(edit_.GetCurrentPos(), 2);
    driver_.Type(u"|");
    EXPECT_EQ(edit_.GetText().Str(), u"ab|cd\r\nefgh");
}

// --- Pictures ----------------------------------------------------------------------------

TEST_F(EditStdTest, PicturesReadAsTheirCodesAndShowBetweenTheRuns) {
    CreateInput();
    driver_.Type(u"Hi ");
    // InsertGIF returns 1 when the picture loads. The picture is one item, yet its code ":-)"
    // fills three characters in the text and the window text.
    EXPECT_EQ(edit_.InsertGIF(smile_.path, u":-)"), 1);
    driver_.Type(u" you");
    EXPECT_EQ(edit_.GetText().Str(), u"Hi :-) you");
    EXPECT_EQ(WindowText().Str(), u"Hi :-) you");
    // The caret counts the picture as one position: "Hi " is 3, the picture 1 and " you" 4, giving
    // 8. Each of the 8 inserted items gave one change.
    EXPECT_EQ(edit_.GetCurrentPos(), 8);
    EXPECT_EQ(Changes(), 8);
    const CItems items = edit_.GetData();
    ASSERT_EQ(items.GetCount(), 8);
    EXPECT_EQ(items.GetTypeAt(3), CItem::kGIFType);
    // The text map shows each run of characters once; the picture sits between them.
    EXPECT_EQ(TextsIn(edit_.GetHWND()), (std::vector<std::u16string>{u"Hi ", u" you"}));
    const auto picture = AreaOf(smile_.rgb, edit_.GetHWND());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->right - picture->left, 16);
    EXPECT_EQ(picture->bottom - picture->top, 16);
    EXPECT_GE(picture->left, FindText(u"Hi ")->left);
    // One pixel of overlap with the following run is allowed.
    EXPECT_LE(picture->right, FindText(u" you")->left + 1);
}

TEST_F(EditStdTest, APictureThatCannotBeLoadedGoesInAsItsCode) {
    CreateInput();
    driver_.Type(u"a");
    // A picture that cannot load returns 0 and goes in as plain characters. The caret then stands
    // after all four characters and item 1 is a character, yet the insert counts as only one
    // change.
    EXPECT_EQ(edit_.InsertGIF(u"\\Program Files\\NUV\\missing.gif", u":-("), 0);
    EXPECT_EQ(edit_.GetText().Str(), u"a:-(");
    EXPECT_EQ(edit_.GetCurrentPos(), 4);
    EXPECT_EQ(edit_.GetData().GetTypeAt(1), CItem::kCharType);
    EXPECT_EQ(Changes(), 2);
}

TEST_F(EditStdTest, BackspaceDeletesAPictureAsOneItem) {
    CreateInput();
    driver_.Type(u"a");
    edit_.InsertGIF(smile_.path, u":-)");
    // Typing backspace after the picture removes the whole picture, not the last character of its
    // code.
    driver_.Type(u"\b");
    EXPECT_EQ(edit_.GetText().Str(), u"a");
}

// --- Data round trips --------------------------------------------------------------------

// Items from a pattern: 'P' a picture of code ":-)", '\r' and '\n' themselves, any other character
// itself.
CItems ItemsOf(const std::u16string& pattern, const std::u16string& picturePath) {
    CItems items;
    for (const char16_t ch : pattern) {
        if (ch == u'P') {
            auto picture = std::make_unique<CGIFItem>();
            picture->GetImage().Load(picturePath.c_str());
            // The alias is the code the box reports for the picture in its text.
            picture->SetAlias(u":-)");
            items.Add(std::move(picture));
        } else {
            items.Add(std::make_unique<CCharItem>(ch));
        }
    }
    return items;
}

struct RoundTripCase {
    const char* name;
    std::u16string items;
    int caret;
    std::u16string text;
    int caretBack;
};

class EditRoundTrip : public EditStdTest, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(EditRoundTrip, SetDataThenGetDataGivesTheItemsAndTheCaretBack) {
    const RoundTripCase& test = GetParam();
    CreateInput();
    driver_.Type(u"old");
    // The count is taken before ResetText and SetData so the test can show that neither notifies
    // the parent.
    const int changesBefore = Changes();
    edit_.ResetText();
    edit_.SetData(ItemsOf(test.items, smile_.path), test.caret);
    driver_.Idle();
    EXPECT_EQ(edit_.GetText().Str(), test.text);
    EXPECT_EQ(edit_.GetCurrentPos(), test.caretBack);
    const CItems back = edit_.GetData();
    // GetData gives back one item per pattern character, with a picture wherever the pattern had
    // 'P'.
    ASSERT_EQ(back.GetCount(), static_cast<int>(test.items.size()));
    for (int i = 0; i < back.GetCount(); ++i) {
        EXPECT_EQ(back.GetTypeAt(i) == CItem::kGIFType,
                  test.items[static_cast<std::size_t>(i)] == u'P')
            << "item " << i;
    }
    // Restoring is not an edit: the parent hears nothing.
    EXPECT_EQ(Changes(), changesBefore);
    // The box and a second one given the same data agree.
    CEditStd copy;
    // A box never created also accepts SetData and reports the same text and caret, so content and
    // caret do not depend on a window.
    copy.SetData(back, edit_.GetCurrentPos());
    EXPECT_EQ(copy.GetText().Str(), test.text);
    EXPECT_EQ(copy.GetCurrentPos(), test.caretBack);
}

// The caret is clipped into 0..count. A caret between '\r' and '\n' moves back before the '\r' to
// 1, while a lone '\n' is an ordinary item, so caret 2 after it stays 2.
INSTANTIATE_TEST_SUITE_P(
    Data, EditRoundTrip,
    testing::Values(RoundTripCase{"Empty", u"", 0, u"", 0},
                    RoundTripCase{"CaretInside", u"abc", 1, u"abc", 1},
                    RoundTripCase{"CaretAtTheEnd", u"abc", 3, u"abc", 3},
                    RoundTripCase{"PicturesKeepTheirPlaceAndCode", u"aPbP", 2, u"a:-)b:-)", 2},
                    RoundTripCase{"CaretBeyondTheEndIsClipped", u"ab", 9, u"ab", 2},
                    RoundTripCase{"NegativeCaretIsClipped", u"ab", -4, u"ab", 0},
                    RoundTripCase{"CaretInsideALineBreakGoesBeforeIt", u"a\r\nb", 2, u"a\r\nb", 1},
                    RoundTripCase{"LoneLineFeedIsKept", u"a\nb", 2, u"a\nb", 2}),
    [](const testing::TestParamInfo<RoundTripCase>& test) { return test.param.name; });

TEST_F(EditStdTest, TypingGoesOnFromARestoredCaret) {
    CreateInput();
    // Caret 2 is just after the picture, so 'b' goes between it and 'c'. Only the typed 'b' counts
    // as a change.
    edit_.SetData(ItemsOf(u"aPc", smile_.path), 2);
    driver_.Type(u"b");
    EXPECT_EQ(edit_.GetText().Str(), u"a:-)bc");
    EXPECT_EQ(Changes(), 1);
}

TEST_F(EditStdTest, ResetTextEmptiesTheBox) {
    CreateInput();
    driver_.Type(u"abc");
    edit_.ResetText();
    driver_.Idle();
    EXPECT_EQ(edit_.GetText().Str(), u"");
    EXPECT_EQ(edit_.GetCurrentPos(), 0);
    // After a reset no text is drawn in the box and the window text is empty too.
    EXPECT_TRUE(TextsIn(edit_.GetHWND()).empty());
    EXPECT_EQ(WindowText().Str(), u"");
}

// --- Lines on screen -----------------------------------------------------------------------

TEST_F(EditStdTest, LongTextWrapsAtBlanksAndScrollsToTheCaret) {
    CreateInput();
    driver_.Type(
        u"one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
        u"fifteen sixteen seventeen eighteen nineteen twenty");
    // TextsIn gives the text drawn in the box; this test treats each entry as one visible line.
    const auto shown = TextsIn(edit_.GetHWND());
    ASSERT_FALSE(shown.empty());
    // The box shows the caret's line, the last one; lines break between words.
    EXPECT_TRUE(shown.back().ends_with(u"twenty"));
    for (const auto& line : shown) {
        EXPECT_NE(line.substr(0, 4), u"one ");
        EXPECT_NE(line.front(), u' ') << "a line starts with a blank";
    }
    // Going back to the start brings the first line back.
    Press(VK_HOME);
    // Home then repeated Up moves the caret to the top line, and the box must scroll so that line
    // is drawn again.
    for (int i = 0; i < 10; ++i) {
        driver_.Key("up");
    }
    const auto top = TextsIn(edit_.GetHWND());
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(top.front().substr(0, 4), u"one ");
}

TEST_F(EditStdTest, SetFontChangesTheTextSize) {
    CreateInput();
    driver_.Type(u"abcd");
    const RECT small = *FindText(u"abcd");
    edit_.SetFont(u"DejaVu Sans Mono", -24);
    driver_.Idle();
    const RECT large = *FindText(u"abcd");
    // Doubling the font height must widen the run by more than half and make it taller.
    EXPECT_GT(large.right - large.left, (small.right - small.left) * 3 / 2);
    EXPECT_GT(large.bottom - large.top, small.bottom - small.top);
}

TEST_F(EditStdTest, ContentSurvivesTheWindow) {
    CreateInput();
    driver_.Type(u"keep");
    // Destroying the window clears GetHWND but keeps the text in the object, and a later Create
    // draws it again.
    DestroyWindow(edit_.GetHWND());
    EXPECT_EQ(edit_.GetHWND(), nullptr);
    EXPECT_EQ(edit_.GetText().Str(), u"keep");
    CreateInput();
    EXPECT_EQ(TextsIn(edit_.GetHWND()), (std::vector<std::u16string>{u"keep"}));
}

TEST_F(EditStdTest, WidgetsWithoutAWindowLeaveTheFocusAlone) {
    CreateInput();
    CEditStd notCreated;
    CImageList alsoNotCreated;
    // SetFocus on widgets without a window must leave the focus on the created box.
    notCreated.SetFocus();
    alsoNotCreated.SetFocus();
    EXPECT_EQ(GetFocus(), edit_.GetHWND());
}

}  // namespace
