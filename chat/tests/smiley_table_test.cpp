#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "SmileySets.h"
#include "platform/clock.h"
#include "smiley_device.h"

namespace nuv::test {
namespace {

std::string Utf8(const CString& text) {
    return text.ToUTF8();
}

TEST(SmileyEntries, EachModeHasItsSetInTableOrder) {
    const CString folder = u"\\P\\";
    struct Case {
        unsigned mode;
        std::size_t count;
        int row;
        const char* file;
        const char* code;
    };
    const Case cases[] = {
        {kAnimatedSmileys, 35, 0, "\\P\\Smilies\\Animated\\aa.gif", "O:-)"},
        {kAnimatedSmileys, 35, 34, "\\P\\Smilies\\Animated\\bi.gif", "*BRAVO*"},
        {kAnimatedSmileys, 35, 24, "\\P\\Smilies\\Animated\\ay.gif", "*THUMBS UP*"},
        {kStaticSmileys, 28, 0, "\\P\\Smilies\\Static\\aa_.gif", "O:-)"},
        {kStaticSmileys, 28, 25, "\\P\\Smilies\\Static\\ba_.gif", "*DRINK*"},
        {kStaticSmileys, 28, 27, "\\P\\Smilies\\Static\\bc_.gif", "@="},
        {kTextSmileys, 0, -1, "", ""},
        {3, 0, -1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        const auto entries = BuildSmileyEntries(folder, c.mode);
        ASSERT_EQ(entries.size(), c.count);
        if (c.row >= 0) {
            EXPECT_EQ(Utf8(entries[c.row].file), c.file);
            EXPECT_EQ(Utf8(entries[c.row].code), c.code);
        }
    }
}

TEST(SmileyEntries, StaticSetKeepsTheAnimatedOrderOfItsCodes) {
    const auto animated = BuildSmileyEntries(u"", kAnimatedSmileys);
    const auto still = BuildSmileyEntries(u"", kStaticSmileys);
    std::size_t next = 0;
    for (const SmileyEntry& entry : still) {
        while (next < animated.size() && !(animated[next].code == entry.code)) {
            ++next;
        }
        EXPECT_LT(next, animated.size()) << Utf8(entry.code);
    }
}

using SmileyTableTest = SmileyDevice;

TEST_F(SmileyTableTest, TextSmileysLeaveTheTableEmpty) {
    LoadSmileys(kTextSmileys);
    EXPECT_TRUE(GetSmileyTable().Entries().empty());
}

TEST_F(SmileyTableTest, TableIsBuiltBelowTheProgramFolder) {
    LoadSmileys(kStaticSmileys);
    ASSERT_EQ(GetSmileyTable().Entries().size(), 28u);
    EXPECT_EQ(Utf8(GetSmileyTable().Entries()[1].file),
              "\\Program Files\\NUV\\Smilies\\Static\\ab_.gif");
    // A second load starts over rather than adding to the table.
    LoadSmileys(kAnimatedSmileys);
    EXPECT_EQ(GetSmileyTable().Entries().size(), 35u);
}

TEST_F(SmileyTableTest, PreloadGoesThroughEveryPictureWithItsPausesOnTheClock) {
    platform::Clock::Get().UseVirtual(1'700'000'000'000);
    LoadSmileys(kAnimatedSmileys);
    // The thread pauses twice for each picture; the clock moves on until it is through.
    // The bound is real time, not a count of steps: a loaded machine may give the thread
    // little processor while this loop spins, and only a thread that never finishes should
    // fail the test instead of hanging it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!GetSmileyTable().Preloaded() && std::chrono::steady_clock::now() < giveUp) {
        platform::Clock::Get().Advance(10);
        std::this_thread::yield();
    }
    EXPECT_TRUE(GetSmileyTable().Preloaded());
    GetSmileyTable().Release();
    platform::Clock::Get().UseReal();
}

TEST_F(SmileyTableTest, ReleaseStopsAPreloadThatHasNotFinished) {
    platform::Clock::Get().UseVirtual(1'700'000'000'000);
    LoadSmileys(kAnimatedSmileys);
    GetSmileyTable().Release();
    EXPECT_FALSE(GetSmileyTable().Preloaded());
    EXPECT_TRUE(GetSmileyTable().Entries().empty());
    platform::Clock::Get().UseReal();
}

}  // namespace
}  // namespace nuv::test
