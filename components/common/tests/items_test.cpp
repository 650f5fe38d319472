/*
 * Checks CItems, a sequence of character and picture items, with CCharItem and CGIFItem. Each
 * picture has a code that stands as its text. The Mixed, Described and DescribedByObjects helpers
 * build a sequence from a pattern and read it back with or without creating item objects, so each
 * editing case checks that both readings, GetText and copies all agree. The AnimatedItem fixture
 * writes a three-frame GIF to the device and drives CGIFItem::Animate with explicit times to check
 * frame changes, stopping and play counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "CCharItem.h"
#include "CGIFItem.h"
#include "CItems.h"
#include "GifBuilder.h"
#include "TestDevice.h"

namespace {

// Only the code is set; no image is loaded into this picture.
std::unique_ptr<CGIFItem> Picture(const CString& alias) {
    auto item = std::make_unique<CGIFItem>();
    item->SetAlias(alias);
    return item;
}

TEST(CItems, TextGivesOneCharacterItemPerUnit) {
    // The string has six UTF-16 units: a, a space, the two halves of a surrogate pair, then CR and
    // LF, so the emoji counts as two items.
    const CItems items(CString(u"a \U0001F600\r\n"));
    ASSERT_EQ(items.GetCount(), 6);
    EXPECT_EQ(items.GetText(), CString(u"a \U0001F600\r\n"));
    // Items go by UTF-16 unit, so index 2 is the high surrogate alone.
    EXPECT_EQ(items.GetCharAt(2), u'\xD83D');
    for (int i = 0; i < items.GetCount(); ++i) {
        EXPECT_EQ(items.GetTypeAt(i), CItem::kCharType);
        const CItem* item = items.GetAt(i);
        ASSERT_EQ(item->GetType(), CItem::kCharType);
        EXPECT_EQ(static_cast<const CCharItem*>(item)->GetChar(), items.GetCharAt(i));
    }
    EXPECT_TRUE(CItems(CString(u"")).IsEmpty());
}

TEST(CItems, EditingMixesCharactersAndPictures) {
    CItems items(CString(u"ab"));
    items.Add(Picture(u":-)"));
    items.AddText(u"cd");
    items.Insert(1, Picture(u";-)"));
    // Add(nullptr) adds nothing: with it the count is still 6.
    items.Add(nullptr);
    // GetText writes each picture as its code, so the text is longer than the six items.
    EXPECT_EQ(items.GetText(), CString(u"a;-)b:-)cd"));
    ASSERT_EQ(items.GetCount(), 6);
    EXPECT_EQ(items.GetTypeAt(1), CItem::kGIFType);
    // GetCharAt gives 0 for a picture.
    EXPECT_EQ(items.GetCharAt(1), 0);
    // After the insert the items are a, picture, b, picture, c, d, so index 4 is c.
    EXPECT_EQ(items.GetCharAt(4), u'c');
    items.RemoveAt(1);
    EXPECT_EQ(items.GetText(), CString(u"ab:-)cd"));
    // Appending a sequence to itself gives two runs of its items.
    items.Append(items);
    EXPECT_EQ(items.GetText(), CString(u"ab:-)cdab:-)cd"));
    items.Clear();
    EXPECT_TRUE(items.IsEmpty());
    items.AddText(u"x");
    EXPECT_EQ(items.GetText(), CString(u"x"));
}

TEST(CItems, CopiesOwnTheirItems) {
    CItems original(CString(u"hi"));
    original.Add(Picture(u":-D"));
    CItems copy = original;
    CItems assigned;
    assigned = original;
    // Changes made through the copy and through the assigned sequence must not reach the original.
    static_cast<CGIFItem*>(copy.GetAt(2))->SetStopped(1);
    static_cast<CCharItem*>(assigned.GetAt(0))->SetChar(u'H');
    EXPECT_EQ(static_cast<CGIFItem*>(original.GetAt(2))->GetStopped(), 0);
    EXPECT_EQ(original.GetText(), CString(u"hi:-D"));
    EXPECT_EQ(assigned.GetText(), CString(u"Hi:-D"));
    // The copy's items are objects of their own, not the original's.
    EXPECT_NE(copy.GetAt(0), original.GetAt(0));

    // Built from text alone, this sequence has no item objects until GetAt asks for one.
    CItems packed(CString(u"xy"));
    CItems packedCopy = packed;
    packedCopy.GetAt(0);  // unpacking the copy leaves the original alone
    EXPECT_EQ(packed.GetText(), packedCopy.GetText());
}

// Characters stay in a string beside the pictures, with a placeholder unit at each picture's
// place; a character read with GetAt gets an object of its own, which from then on is the
// character. Each case edits such a mixed sequence and reads it back every way there is.

// A sequence from a pattern: an upper-case letter is a picture of that code, any other
// character itself.
CItems Mixed(const std::u16string& pattern) {
    CItems items;
    for (const char16_t ch : pattern) {
        // An upper-case letter becomes a picture with that letter as its code: aPb gives a,
        // picture P, b.
        if (ch >= u'A' && ch <= u'Z') {
            items.Add(Picture(CString(std::u16string(1, ch))));
        } else {
            items.AddText(CString(std::u16string(1, ch)));
        }
    }
    return items;
}

// Pictures as [code], characters as themselves, read without making objects.
std::string Described(const CItems& items) {
    std::u16string text;
    for (int i = 0; i < items.GetCount(); ++i) {
        // GetTypeAt and GetCharAt read a character without creating its object; only pictures are
        // fetched through GetAt.
        if (items.GetTypeAt(i) == CItem::kGIFType) {
            text += u"[" + static_cast<const CGIFItem*>(items.GetAt(i))->GetAlias().Str() + u"]";
        } else {
            text += items.GetCharAt(i);
        }
    }
    return CString(text).ToUTF8();
}

// The same read through an object for every item.
std::string DescribedByObjects(const CItems& items) {
    std::u16string text;
    for (int i = 0; i < items.GetCount(); ++i) {
        const CItem* item = items.GetAt(i);
        if (item->GetType() == CItem::kGIFType) {
            text += u"[" + static_cast<const CGIFItem*>(item)->GetAlias().Str() + u"]";
        } else {
            text += static_cast<const CCharItem*>(item)->GetChar();
        }
    }
    return CString(text).ToUTF8();
}

CCharItem& CharObject(CItems& items, int index) {
    return static_cast<CCharItem&>(*items.GetAt(index));
}

TEST(CItems, MixedSequencesReadTheSameEveryWay) {
    // The placeholder unit in UTF-8, for cases where it stands as a real character.
    const std::string placeholder = CString(u"\xFFFC").ToUTF8();
    const struct {
        const char* what;
        std::u16string pattern;
        std::function<void(CItems&)> edit;
        std::string read;  // as Described gives it
    } cases[] = {
        {"insert a picture before another", u"abPc", [](CItems& s) { s.Insert(1, Picture(u"Q")); },
         "a[Q]b[P]c"},
        {"insert a character before a picture", u"abPc",
         [](CItems& s) { s.Insert(0, std::make_unique<CCharItem>(u'x')); }, "xab[P]c"},
        {"insert right after a picture", u"aPb",
         [](CItems& s) { s.Insert(2, std::make_unique<CCharItem>(u'x')); }, "a[P]xb"},
        {"insert at the end", u"aP", [](CItems& s) { s.Insert(2, Picture(u"Q")); }, "a[P][Q]"},
        {"remove a character before pictures", u"abPcQ", [](CItems& s) { s.RemoveAt(0); },
         "b[P]c[Q]"},
        {"remove a picture between pictures", u"aPQRb", [](CItems& s) { s.RemoveAt(2); },
         "a[P][R]b"},
        {"remove the last item after a picture", u"aPb", [](CItems& s) { s.RemoveAt(2); }, "a[P]"},
        {"a changed character keeps its place as items move", u"abPc",
         [](CItems& s) {
             // abPc with b changed to B; inserting Q at 0 gives Q a B P c, and removing index 1
             // drops a, leaving Q B P c.
             CharObject(s, 1).SetChar(u'B');
             s.Insert(0, Picture(u"Q"));
             s.RemoveAt(1);
         },
         "[Q]B[P]c"},
        {"a changed character removed", u"abPc",
         [](CItems& s) {
             // Removing the changed character at 1 leaves a, P and c, with no trace of B.
             CharObject(s, 1).SetChar(u'B');
             s.RemoveAt(1);
         },
         "a[P]c"},
        {"text added after pictures", u"Pa", [](CItems& s) { s.AddText(u"bc"); }, "[P]abc"},
        {"appended to itself", u"aPb",
         [](CItems& s) {
             // A[P]b appended to itself carries the changed first character into both halves.
             CharObject(s, 0).SetChar(u'A');
             s.Append(s);
         },
         "A[P]bA[P]b"},
        {"another appended", u"P",
         [](CItems& s) {
             CItems other = Mixed(u"xQ");
             // The other sequence's x is changed to y before appending, and the y is what arrives.
             CharObject(other, 0).SetChar(u'y');
             s.Append(other);
         },
         "[P]y[Q]"},
        {"the placeholder unit as a character", u"a\xFFFCP",
         [](CItems& s) { s.Insert(0, std::make_unique<CCharItem>(u'\xFFFC')); },
         placeholder + "a" + placeholder + "[P]"},
        {"the placeholder unit given an object", u"\xFFFCP",
         [](CItems& s) { CharObject(s, 0).SetChar(u'z'); }, "z[P]"},
    };
    // The two placeholder cases check that U+FFFC given as a character reads as itself, beside a
    // real picture, and not as a picture.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CItems items = Mixed(c.pattern);
        c.edit(items);
        EXPECT_EQ(Described(items), c.read);
        // GetText is the same reading without brackets, since a picture's text is its code:
        // a[Q]b[P]c gives aQbPc.
        std::string text = c.read;
        for (const char* bracket : {"[", "]"}) {
            for (auto at = text.find(bracket); at != std::string::npos; at = text.find(bracket)) {
                text.erase(at, 1);
            }
        }
        EXPECT_EQ(items.GetText().ToUTF8(), text);

        // A copy reads the same, and changing its characters leaves the original alone.
        CItems copy = items;
        EXPECT_EQ(DescribedByObjects(copy), c.read);
        for (int i = 0; i < copy.GetCount(); ++i) {
            if (copy.GetTypeAt(i) == CItem::kCharType) {
                // Setting every character of the copy to # creates an object for each, in the copy
                // only.
                CharObject(copy, i).SetChar(u'#');
            }
        }
        EXPECT_EQ(Described(items), c.read);
        // Reading the original through objects creates one for every item, so the next Described
        // reads from objects and the copy after it is made from objects.
        EXPECT_EQ(DescribedByObjects(items), c.read);
        EXPECT_EQ(Described(items), c.read) << "every item has its object now";
        EXPECT_EQ(Described(CItems(items)), c.read) << "copied from objects";
    }
}

TEST(CItems, FindLastOfTypeSkipsToTheItemsOfThatType) {
    CItems items = Mixed(u"aPbQc");
    // In aPbQc pictures sit at 1 and 3; index 2, b, is given an object here.
    CharObject(items, 2);  // a character object among the pictures is no picture
    const struct {
        int type;
        int before;
        int found;
    } cases[] = {
        {CItem::kGIFType, 5, 3},   {CItem::kGIFType, 3, 1},  {CItem::kGIFType, 1, -1},
        {CItem::kCharType, 5, 4},  {CItem::kCharType, 4, 2}, {CItem::kCharType, 2, 0},
        {CItem::kCharType, 0, -1},
    };
    // FindLastOfType looks strictly before the given index: before 3 finds the picture at 1, not
    // 3, and -1 means none, as for pictures before 1.
    for (const auto& c : cases) {
        EXPECT_EQ(items.FindLastOfType(c.type, c.before), c.found)
            << "type " << c.type << " before " << c.before;
    }
    // Text with no pictures finds no picture.
    EXPECT_EQ(CItems(CString(u"abc")).FindLastOfType(CItem::kGIFType, 3), -1);
}

// What Described gives for a Mixed pattern.
std::string DescribedPattern(const std::u16string& pattern) {
    std::u16string text;
    for (const char16_t ch : pattern) {
        text +=
            ch >= u'A' && ch <= u'Z' ? u"[" + std::u16string(1, ch) + u"]" : std::u16string(1, ch);
    }
    return CString(text).ToUTF8();
}

// Pictures are looked up by position; the lookup must find each of many, however they lie.
TEST(CItems, ManyPicturesAreFoundWhereverTheyLie) {
    const auto repeat = [](const std::u16string& part, int times) {
        std::u16string whole;
        for (int i = 0; i < times; ++i) {
            whole += part;
        }
        return whole;
    };
    // Pictures in long runs at either end, alternating with characters, and in several runs split
    // by text.
    const std::u16string patterns[] = {
        repeat(u"P", 40) + repeat(u"a", 40),
        repeat(u"a", 40) + repeat(u"P", 40),
        repeat(u"aP", 30),
        repeat(u"P", 5) + repeat(u"a", 30) + repeat(u"Q", 30) + u"bc" + repeat(u"R", 3),
        u"a" + repeat(u"b", 50) + u"P" + repeat(u"c", 20) + repeat(u"Q", 9),
    };
    for (std::u16string pattern : patterns) {
        SCOPED_TRACE(CString(pattern).ToUTF8());
        CItems items = Mixed(pattern);
        // Removing every third item shifts the rest; the sequence and the pattern go together.
        for (int round = 0; round < 3; ++round) {
            EXPECT_EQ(Described(items), DescribedPattern(pattern));
            int before = items.GetCount();
            // Walking down from the end, each picture in the pattern must be the last picture
            // before the one found previously, so every picture is reached in turn.
            for (int i = before - 1; i >= 0; --i) {
                if (pattern[static_cast<std::size_t>(i)] >= u'A' &&
                    pattern[static_cast<std::size_t>(i)] <= u'Z') {
                    ASSERT_EQ(items.FindLastOfType(CItem::kGIFType, before), i);
                    before = i;
                }
            }
            EXPECT_EQ(items.FindLastOfType(CItem::kGIFType, before), -1);
            // Removing from the end downwards leaves the lower indices in place, and the same
            // index leaves the pattern, so both stay in step.
            for (int i = items.GetCount() - 1; i >= 0; i -= 3) {
                items.RemoveAt(i);
                pattern.erase(static_cast<std::size_t>(i), 1);
            }
        }
        // After three rounds of removal the reading through objects still matches the pattern.
        EXPECT_EQ(DescribedByObjects(items), DescribedPattern(pattern));
    }
}

TEST(CItem, DelimitersAndTexts) {
    EXPECT_TRUE(CCharItem(u' ').IsDelimiter());
    EXPECT_TRUE(CCharItem(u'\t').IsDelimiter());
    EXPECT_FALSE(CCharItem(u'a').IsDelimiter());
    EXPECT_FALSE(CCharItem(u'\n').IsDelimiter()) << "a line feed breaks the line, not a word";
    // A picture counts as a delimiter, and its text is its code.
    EXPECT_TRUE(Picture(u":-)")->IsDelimiter());
    EXPECT_EQ(Picture(u":-)")->GetText(), CString(u":-)"));
    EXPECT_EQ(CCharItem(u'q').GetText(), CString(u"q"));
}

// Frames of 100 ms, 200 ms and 300 ms.
class AnimatedItem : public TestDevice {
  protected:
    // Writes a 2 x 2 GIF with three solid frames of 10, 20 and 30 centiseconds and the given
    // repeat value, then loads it into a fresh picture; the tests treat 0 as playing on and 1 as
    // two plays.
    std::unique_ptr<CGIFItem> Load(std::optional<int> repeats) {
        std::vector<GifFrameSpec> frames;
        for (int i = 0; i < 3; ++i) {
            frames.push_back(SolidFrame(2, 2, static_cast<std::uint8_t>(i)));
            frames.back().delayCentiseconds = 10 * (i + 1);
        }
        WriteDeviceFile(u"\\Program Files\\NUV\\anim.gif",
                        BuildGif({2, 2, {0xFF0000, 0x00FF00, 0x0000FF}, frames, repeats}));
        auto item = Picture(u"*OK*");
        // Load returns nonzero when the picture was read.
        EXPECT_NE(item->GetImage().Load(u"\\Program Files\\NUV\\anim.gif"), 0);
        return item;
    }
};

TEST_F(AnimatedItem, FramesFollowTheClockAndTheirDelays) {
    auto item = Load(0);
    EXPECT_TRUE(item->IsAnimating());
    // The first Animate only starts the clock at 1000 and changes nothing; frame 0 then lasts 100
    // ms, to 1100.
    EXPECT_EQ(item->NextFrameTime(), std::nullopt) << "not started";
    EXPECT_FALSE(item->Animate(1000));
    EXPECT_EQ(item->NextFrameTime(), 1100u);
    const struct {
        DWORD now;
        bool changed;
        int frame;
        DWORD next;
    } steps[] = {
        {1099, false, 0, 1100},
        {1100, true, 1, 1300},
        {1250, false, 1, 1300},
        {1300, true, 2, 1600},
        {1600, true, 0, 1700},
        {1750, true, 1, 1900},
        // Long off screen: whole plays are skipped, the phase is kept.
        {1900 + 600 * 1000 + 50, true, 2, 1900 + 600 * 1000 + 300},
    };
    // At 1600 frame 2 (1300 plus 300) ends and play wraps to frame 0 until 1700; at 1750, 50 ms
    // in, frame 1 runs until 1900. A play is 600 ms, so 1000 plays past 1900 plus 50 lands 50 ms
    // into frame 2, which ends 300 ms after it began.
    for (const auto& step : steps) {
        EXPECT_EQ(item->Animate(step.now), step.changed) << step.now;
        EXPECT_EQ(item->GetFrame(), step.frame) << step.now;
        EXPECT_EQ(item->NextFrameTime(), step.next) << step.now;
    }
}

TEST_F(AnimatedItem, StoppedPicturesKeepTheirFrame) {
    auto item = Load(0);
    // Started at 0, frame 0 ends at 100, so the call at 100 shows frame 1.
    item->Animate(0);
    item->Animate(100);
    ASSERT_EQ(item->GetFrame(), 1);
    // SetStopped freezes the current frame: Animate changes nothing after it, there is no next
    // time, and Clone keeps the stopped value.
    item->SetStopped(1);
    EXPECT_FALSE(item->IsAnimating());
    EXPECT_FALSE(item->Animate(5000));
    EXPECT_EQ(item->GetFrame(), 1);
    EXPECT_EQ(item->NextFrameTime(), std::nullopt);
    auto copy = item->Clone();
    EXPECT_EQ(static_cast<CGIFItem&>(*copy).GetStopped(), 1);
}

TEST_F(AnimatedItem, AFinitePlayCountEndsOnTheLastFrame) {
    auto item = Load(1);  // two plays: 1200 ms
    item->Animate(0);
    // At 650 the first 600 ms play is over and the second is 50 ms into frame 0.
    item->Animate(650);
    EXPECT_EQ(item->GetFrame(), 0) << "second play";
    // Far past both plays, a single call moves to the last frame and reports the change; later
    // calls change nothing.
    EXPECT_TRUE(item->Animate(100000));
    EXPECT_EQ(item->GetFrame(), 2);
    EXPECT_FALSE(item->IsAnimating());
    EXPECT_EQ(item->NextFrameTime(), std::nullopt);
    EXPECT_FALSE(item->Animate(200000));
}

TEST(CGIFItem, AStillOrEmptyPictureDoesNotAnimate) {
    // A picture with no image loaded shows frame 0 and never animates.
    CGIFItem empty;
    EXPECT_FALSE(empty.IsAnimating());
    EXPECT_FALSE(empty.Animate(10));
    EXPECT_EQ(empty.GetFrame(), 0);
}

}  // namespace
