/*
 * Parses a screen dump, as the driver writes it, into a tree of windows with their parts, a text
 * map of coloured strings, a sound list and a wait cursor flag, and tests the lookups on the
 * result. FocusWindow searches nested children, FirstText matches whole strings of the text map in
 * order, and input that lacks a dump's fields throws JsonError.
 */
#include "screen_dump.h"

#include <gtest/gtest.h>

#include "json_reader.h"

namespace platform::testing {
namespace {

// Compares all four edges, so a parsed rectangle can be checked against a braced literal.
bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// As the driver writes it: a main window with a message list that names a picture.
constexpr char kDump[] =
    R"({"screen":{"width":240,"height":320},"windows":[)"
    R"({"class":"Main","text":"NUV","rect":{"left":0,"top":26,"right":240,"bottom":320},)"
    R"("visible":true,"enabled":true,"focus":false,"children":[)"
    R"({"class":"List","text":"","rect":{"left":0,"top":46,"right":240,"bottom":280},)"
    R"("visible":true,"enabled":false,"focus":true,)"
    R"x("parts":[{"text":":-)","rect":{"left":100,"top":50,"right":116,"bottom":66}}],)x"
    R"("children":[]}]}],)"
    R"("texts":[{"text":"Ann \"A\" : ","rect":{"left":2,"top":50,"right":60,"bottom":64},)"
    R"("color":"#FF0000"},)"
    R"({"text":"hi","rect":{"left":2,"top":66,"right":20,"bottom":80},"color":"#000000"},)"
    R"({"text":"hi","rect":{"left":2,"top":82,"right":20,"bottom":96},"color":"#0000FF"}],)"
    R"("sounds":["\\Program Files\\NUV\\Sounds\\sndMsg.wav"],)"
    R"("waitCursor":true,"messageBox":null})";

TEST(ScreenDump, ReadsTheWindowTreeWithItsPartsTheTextMapTheSoundsAndTheWaitCursor) {
    const ScreenDump dump = ParseScreenDump(kDump);
    ASSERT_EQ(dump.windows.size(), 1u);
    const DumpWindow& main = dump.windows[0];
    EXPECT_EQ(main.className, "Main");
    EXPECT_EQ(main.text, "NUV");
    EXPECT_TRUE(SameRect(main.rect, {0, 26, 240, 320}));
    // Main's JSON has no parts key, so a missing list reads as empty.
    EXPECT_TRUE(main.parts.empty());
    ASSERT_EQ(main.children.size(), 1u);
    const DumpWindow& list = main.children[0];
    EXPECT_TRUE(list.visible);
    EXPECT_FALSE(list.enabled);
    EXPECT_TRUE(list.focus);
    ASSERT_EQ(list.parts.size(), 1u);
    EXPECT_EQ(list.parts[0].text, ":-)");
    EXPECT_TRUE(SameRect(list.parts[0].rect, {100, 50, 116, 66}));

    ASSERT_EQ(dump.texts.size(), 3u);
    // The escaped quotes come back as plain quotes, and the trailing space is kept.
    EXPECT_EQ(dump.texts[0].text, "Ann \"A\" : ");
    EXPECT_EQ(dump.texts[0].color, "#FF0000");
    EXPECT_TRUE(SameRect(dump.texts[1].rect, {2, 66, 20, 80}));
    EXPECT_EQ(dump.sounds, std::vector<std::string>{"\\Program Files\\NUV\\Sounds\\sndMsg.wav"});
    EXPECT_TRUE(dump.waitCursor);
    // The focused window is the nested List, not the top-level Main, so the search goes into
    // children.
    ASSERT_NE(dump.FocusWindow(), nullptr);
    EXPECT_EQ(dump.FocusWindow()->className, "List");
}

TEST(ScreenDump, FirstTextIsTheFirstThatReadsExactlySo) {
    const ScreenDump dump = ParseScreenDump(kDump);
    ASSERT_NE(dump.FirstText("hi"), nullptr);
    // Two entries read "hi"; the first in order is black, not the blue one below it.
    EXPECT_EQ(dump.FirstText("hi")->color, "#000000");
    // A prefix does not match; the whole string must be equal.
    EXPECT_EQ(dump.FirstText("h"), nullptr);
    EXPECT_EQ(dump.FirstText(":-)"), nullptr) << "a part is no string of the text map";
}

TEST(ScreenDump, TextThatIsNoDumpIsRefused) {
    // Both lack fields every dump has, such as screen and sounds; in the second, the text entry
    // also lacks rect and color.
    EXPECT_THROW(ParseScreenDump(R"({"windows":[]})"), JsonError);
    EXPECT_THROW(ParseScreenDump(R"({"windows":[],"texts":[{"text":"a"}],"waitCursor":false})"),
                 JsonError);
}

}  // namespace
}  // namespace platform::testing
