/*
 * Tests LayOutMessage, which places a message's elements within a width as runs, each run a span
 * of text characters or one picture with its rectangle, and AnimatedPictures, which lists where
 * the animating pictures are. FixedMeasure makes every width and height predictable, so expected
 * lines and heights can be worked out by hand. Message builds a CLVItem from compact specs,
 * turning '#' and '@' into pictures loaded from the two GIFs written in SetUp. Lines turns the
 * resulting runs back into one string per line, so a whole layout compares as a vector of strings.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CGIFItem.h"
#include "GifBuilder.h"
#include "MessageLayout.h"
#include "TestDevice.h"

namespace {

// Every character is 6 pixels wide (a blank too); lines of the small font are 10 pixels
// high, of the large one (lfHeight -20) 20.
class FixedMeasure : public LayoutMeasure {
  public:
    // A fixed 6 pixels per character makes a text run's width 6 times its count, which the
    // wrapping test checks for every run.
    int CharWidth(const LOGFONTW&, WCHAR) override { return 6; }
    // Only lfHeight -20 counts as large; any other height, including the default -10, gives 10.
    int LineHeight(const LOGFONTW& font) override { return font.lfHeight == -20 ? 20 : 10; }
};

LOGFONTW Font(int height) {
    LOGFONTW font{};
    font.lfHeight = height;
    return font;
}

// Text of an element: '#' stands for a 12 x 16 picture, '@' for a 100 x 8 one.
struct ElementSpec {
    std::u16string text;
    // A nonzero newLine starts the element on a new line, wrap 0 lets it run past the width, and
    // fontHeight picks the line height through FixedMeasure.
    int newLine = 0;
    int wrap = 1;
    int fontHeight = -10;
};

struct LayoutCase {
    const char* name;
    int width;
    std::vector<ElementSpec> elements;
    std::vector<std::string> lines;  // each line's runs as "y:text", pictures as [code]
    // Total height of the laid-out message in pixels.
    int height;
};

class MessageLayoutTest : public TestDevice {
  protected:
    void SetUp() override {
        TestDevice::SetUp();
        // small.gif is 12 x 16 with one frame; wide.gif is 100 x 8 with two frames.
        WriteDeviceFile(u"\\Program Files\\NUV\\small.gif",
                        BuildGif(GifSpec(12, 16, {0xFF0000}, {SolidFrame(12, 16, 0)})));
        WriteDeviceFile(u"\\Program Files\\NUV\\wide.gif",
                        BuildGif(GifSpec(100, 8, {0x00FF00},
                                         {SolidFrame(100, 8, 0), SolidFrame(100, 8, 0)}, 0)));
    }

    CLVItem Message(const std::vector<ElementSpec>& specs) {
        CLVItem message;
        for (const ElementSpec& spec : specs) {
            CLVItemElement element;
            element.font = Font(spec.fontHeight);
            element.newLine = spec.newLine;
            element.wrap = spec.wrap;
            for (const char16_t ch : spec.text) {
                // Each '#' or '@' becomes one picture item with alias "s" or "w", which Lines
                // prints as [s] or [w]; every other character is one text item, so item indices
                // match positions in the spec string.
                if (ch == u'#' || ch == u'@') {
                    auto picture = std::make_unique<CGIFItem>();
                    picture->GetImage().Load(ch == u'#' ? u"\\Program Files\\NUV\\small.gif"
                                                        : u"\\Program Files\\NUV\\wide.gif");
                    picture->SetAlias(ch == u'#' ? u"s" : u"w");
                    element.items.Add(std::move(picture));
                } else {
                    element.items.AddText(CString(std::u16string(1, ch)));
                }
            }
            message.AddElement(std::move(element));
        }
        return message;
    }

    // Runs grouped by line (by their x coming back to 0), each as "top:text".
    static std::vector<std::string> Lines(const CLVItem& message, const MessageLayout& layout) {
        std::vector<std::string> lines;
        // A run opens a new line when it starts at x 0 and the previous run ended further right;
        // the large starting value makes the first run open the first line.
        int lastRight = 1 << 30;
        for (const LayoutRun& run : layout.runs) {
            if (run.rect.left < lastRight && run.rect.left == 0) {
                lines.emplace_back();
            }
            std::string text = std::to_string(run.rect.top) + ":";
            const CItems& items = message.GetElement(run.element).items;
            for (int i = run.first; i < run.first + run.count; ++i) {
                text +=
                    run.picture
                        ? "[" + static_cast<const CGIFItem*>(items.GetAt(i))->GetAlias().ToUTF8() +
                              "]"
                        : CString(std::u16string(1, items.GetCharAt(i))).ToUTF8();
            }
            // Runs on one line are joined with '|'.
            lines.back() += (lines.back().empty() ? "" : "|") + text;
            lastRight = run.rect.right;
        }
        return lines;
    }
};

TEST_F(MessageLayoutTest, WrapsWordsPicturesAndLines) {
    // In the picture case at width 60, "ab" (12), [s] (12) and "cd " (18) fill 42 pixels; the line
    // is 16 high from the picture, so its 10-pixel text is centred at top 3. "efgh" plus [s] needs
    // 36 more and wraps to top 16, with text at 19, giving height 32.
    const LayoutCase cases[] = {
        {"short text fits one line", 100, {{u"hi there"}}, {"0:hi there"}, 10},
        {"words wrap at the width, blanks stay at the line end",
         60,
         {{u"hello world again"}},
         {"0:hello ", "10:world ", "20:again"},
         30},
        {"a word longer than a line breaks between characters",
         30,
         {{u"ab abcdefghijk"}},
         {"0:ab ", "10:abcde", "20:fghij", "30:k"},
         40},
        {"pictures stand as words and make their line taller",
         60,
         {{u"ab#cd efgh#"}},
         {"3:ab|0:[s]|3:cd ", "19:efgh|16:[s]"},
         32},
        {"a picture wider than the line gets a line of its own",
         60,
         {{u"ab@c"}},
         {"0:ab", "10:[w]", "18:c"},
         28},
        {"line feeds end lines, two make an empty one, carriage returns vanish",
         100,
         {{u"a\r\nb\n\nc\n"}},
         {"0:a", "10:b", "30:c"},
         40},
        {"a header and its body flow on together",
         60,
         {{u"Al : "}, {u"hi there"}},
         {"0:Al : |0:hi ", "10:there"},
         20},
        {"an element may start its own line", 100, {{u"Al"}, {u"hi", 1}}, {"0:Al", "10:hi"}, 20},
        {"lines of a larger font are taller, smaller text is centred",
         100,
         {{u"big ", 0, 1, -20}, {u"small"}},
         {"0:big |5:small"},
         20},
        {"an unwrapped element runs past the edge",
         30,
         {{u"abc defgh ij", 0, 0}},
         {"0:abc defgh ij"},
         10},
        {"an empty message still takes a line", 100, {{u""}}, {}, 10},
    };
    FixedMeasure measure;
    // In the line-feed case the last line feed adds no line: a, b, an empty line and c give 40; an
    // empty message has no runs yet still counts one 10-pixel line.
    for (const LayoutCase& test : cases) {
        SCOPED_TRACE(test.name);
        const CLVItem message = Message(test.elements);
        const MessageLayout layout = LayOutMessage(message, test.width, measure);
        EXPECT_EQ(Lines(message, layout), test.lines);
        EXPECT_EQ(layout.height, test.height);
        // Only text runs carry per-character advances and are checked for width; picture runs are
        // skipped.
        for (const LayoutRun& run : layout.runs) {
            if (!run.picture) {
                EXPECT_EQ(static_cast<int>(run.advances.size()), run.count);
                EXPECT_EQ(run.rect.right - run.rect.left, 6 * run.count);
            }
        }
    }
}

TEST_F(MessageLayoutTest, OnlyPicturesThatAnimateAreListed) {
    // Items are a0, #1, b2, @3, c4, @5; item 5 is stopped here and item 1's GIF has a single
    // frame.
    CLVItem message = Message({{u"a#b@c@"}});
    static_cast<CGIFItem*>(message.GetElement(0).items.GetAt(5))->SetStopped(1);
    FixedMeasure measure;
    const MessageLayout layout = LayOutMessage(message, 200, measure);
    const std::vector<CLVAnimationPosition> positions = AnimatedPictures(message, layout);
    ASSERT_EQ(positions.size(), 1u) << "the still picture and the stopped one are left out";
    EXPECT_EQ(positions[0].element, 0);
    EXPECT_EQ(positions[0].item, 3);
    // The picture at item 3 starts after a, the small picture and b: 6 + 12 + 6 = 24.
    EXPECT_EQ(positions[0].at.x, 6 + 12 + 6);
}

}  // namespace
