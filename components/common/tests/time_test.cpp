/*
 * Tests CTime: GetShortDateString gives the local date and time of a Unix time under the TZ
 * variable, and GetCurrentTime reads platform::Clock, which can be switched to a virtual clock.
 * TearDown restores the TZ saved in SetUp, reapplies it with tzset and returns to the real clock,
 * so no test leaves its zone or clock to the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "CTime.h"
#include "platform/clock.h"

namespace {

class CTimeTest : public testing::Test {
  protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        savedZone_ = zone != nullptr ? std::optional<std::string>(zone) : std::nullopt;
    }
    void TearDown() override {
        if (savedZone_) {
            setenv("TZ", savedZone_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        platform::Clock::Get().UseReal();
    }
    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

  private:
    std::optional<std::string> savedZone_;
};

TEST_F(CTimeTest, ShortDateShowsLocalDateAndTimeOfDay) {
    struct Case {
        const char* zone;
        DWORD unixTime;
        const char16_t* text;
    };
    // 1700000000 is 22:13 UTC, one hour later in CET and five earlier in EST; 1690000000 falls in
    // CEST; 0xFFFFFFFF shows times beyond 2038.
    const std::vector<Case> cases = {
        {"UTC0", 0, u"1970-01-01 00:00"},
        {"UTC0", 1700000000, u"2023-11-14 22:13"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1700000000, u"2023-11-14 23:13"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1690000000, u"2023-07-22 06:26"},
        {"EST5", 1700000000, u"2023-11-14 17:13"},
        {"UTC0", 0xFFFFFFFF, u"2106-02-07 06:28"},
    };
    for (const Case& c : cases) {
        UseZone(c.zone);
        EXPECT_EQ(CTime(c.unixTime).GetShortDateString(), c.text) << c.zone << " " << c.unixTime;
    }
}

TEST_F(CTimeTest, CurrentTimeComesFromTheSystemClock) {
    // The virtual clock counts milliseconds: the 123 are dropped, and advancing 5000 adds 5
    // seconds.
    platform::Clock::Get().UseVirtual(1700000000123);
    EXPECT_EQ(CTime::GetCurrentTime().GetUnixTime(), 1700000000u);
    platform::Clock::Get().Advance(5000);
    EXPECT_EQ(CTime::GetCurrentTime().GetUnixTime(), 1700000005u);
    EXPECT_EQ(CTime().GetUnixTime(), 0u);
}

}  // namespace
