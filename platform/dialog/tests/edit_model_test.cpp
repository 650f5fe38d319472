// The editing rules of a single-line edit, without a window.
#include "dialog/edit_model.h"

#include <gtest/gtest.h>

namespace platform::dialog {
namespace {

TEST(EditModelTest, TypingReplacesTheSelectionAndFollowsTheRules) {
    struct Case {
        const char* what;
        std::u16string start;
        long selectFrom, selectTo;
        char16_t typed;
        // Going by the cases, a first true makes a digits-only field, the second and third force
        // upper and lower case, and the fourth is the length limit.
        EditRules rules;
        EditResult result;
        std::u16string text;
        std::size_t caret;
    };
    // For "replace the selection", 1 to 4 of "hello" is "ell", so typing 'a' gives "hao" with the
    // caret at 2; with a limit of 3, replacing one character of "abc" keeps the length at 3 and is
    // allowed.
    const Case cases[] = {
        {"append", u"ab", 2, 2, u'c', {}, EditResult::Changed, u"abc", 3},
        {"insert in the middle", u"ac", 1, 1, u'b', {}, EditResult::Changed, u"abc", 2},
        {"replace the selection", u"hello", 1, 4, u'a', {}, EditResult::Changed, u"hao", 2},
        {"a letter in a number field", u"12", 2, 2, u'x', {true}, EditResult::Refused, u"12", 2},
        {"a digit in a number field", u"12", 2, 2, u'3', {true}, EditResult::Changed, u"123", 3},
        {"full", u"abc", 3, 3, u'd', {false, false, false, 3}, EditResult::Full, u"abc", 3},
        {"full, but a selection makes room",
         u"abc",
         0,
         1,
         u'd',
         {false, false, false, 3},
         EditResult::Changed,
         u"dbc",
         1},
        {"upper case", u"", 0, 0, u'q', {false, true}, EditResult::Changed, u"Q", 1},
        {"lower case", u"", 0, 0, u'Q', {false, false, true}, EditResult::Changed, u"q", 1},
    };
    // Each case gets a fresh model, and SCOPED_TRACE names the case that fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditModel model;
        model.SetText(c.start);
        model.Select(c.selectFrom, c.selectTo);
        EXPECT_EQ(model.Type(c.typed, c.rules), c.result);
        EXPECT_EQ(model.Text(), c.text);
        EXPECT_EQ(model.Caret(), c.caret);
    }
}

TEST(EditModelTest, ReplacementIsCutToTheLimit) {
    EditModel model;
    model.SetText(u"12");
    model.End(false);
    // Only two of the four characters fit under the limit of 4; Full is reported even though "34"
    // went in, and the caret ends after it.
    EXPECT_EQ(model.Replace(u"3456", {false, false, false, 4}), EditResult::Full);
    EXPECT_EQ(model.Text(), u"1234");
    EXPECT_EQ(model.Caret(), 4u);
}

TEST(EditModelTest, DeletingAndMoving) {
    EditModel model;
    model.SetText(u"abcd");
    // SetText leaves the caret at 0, so there is nothing before it to delete.
    EXPECT_EQ(model.Backspace(), EditResult::Unchanged) << "at the start";
    model.End(false);
    EXPECT_EQ(model.Delete(), EditResult::Unchanged) << "at the end";
    EXPECT_EQ(model.Backspace(), EditResult::Changed);
    EXPECT_EQ(model.Text(), u"abc");
    // From 3 after the backspace, two steps left is 1, so Delete removes 'b'.
    model.Move(-2, false);
    EXPECT_EQ(model.Caret(), 1u);
    EXPECT_EQ(model.Delete(), EditResult::Changed);
    EXPECT_EQ(model.Text(), u"ac");
    // Shift with the arrows selects; a plain arrow collapses to that side.
    model.Home(false);
    model.Move(2, true);
    EXPECT_EQ(model.Selection(), (std::pair<std::size_t, std::size_t>{0, 2}));
    // A plain left on the selection 0 to 2 collapses it to its left side, 0, rather than moving
    // from 2 to 1.
    model.Move(-1, false);
    EXPECT_EQ(model.Caret(), 0u);
    EXPECT_EQ(model.Selection(), (std::pair<std::size_t, std::size_t>{0, 0}));
    // Moves are clamped to 0 and to the length of the text.
    model.Move(-5, false);
    EXPECT_EQ(model.Caret(), 0u);
    model.Move(50, false);
    EXPECT_EQ(model.Caret(), 2u);
}

TEST(EditModelTest, SelectAsEmSetSelDoes) {
    EditModel model;
    model.SetText(u"hello");
    model.Select(0, -1);
    EXPECT_EQ(model.Selection(), (std::pair<std::size_t, std::size_t>{0, 5}));
    // Reversed ends are put in order, and the caret goes to the second argument.
    model.Select(4, 1);
    EXPECT_EQ(model.Selection(), (std::pair<std::size_t, std::size_t>{1, 4}));
    EXPECT_EQ(model.Caret(), 1u);
    // A negative start removes the selection and keeps the caret at 1; an end past the text is cut
    // to its length, 5.
    model.Select(-1, 0);
    EXPECT_EQ(model.Selection(), (std::pair<std::size_t, std::size_t>{1, 1}));
    model.Select(2, 99);
    EXPECT_EQ(model.Selection(), (std::pair<std::size_t, std::size_t>{2, 5}));
}

}  // namespace
}  // namespace platform::dialog
