/*
 * Tests the time calls against fixed values. FileTimeToSystemTime and SystemTimeToFileTime are
 * checked in both directions on a table of tick counts, and invalid inputs must be refused. Under
 * VirtualClockTest, the system and local time calls read the virtual clock. One test sets the host
 * time zone through the TimeZone guard, which restores TZ afterwards. The version query is checked
 * for the numbers it reports.
 */
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "virtual_clock.h"
#include "win32/kernel.h"

namespace {

// Joins the two 32-bit halves of a FILETIME into one tick count; FromTicks splits the count again.
std::uint64_t Ticks(const FILETIME& ft) {
    return (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

FILETIME FromTicks(std::uint64_t ticks) {
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// The SYSTEMTIME fields follow the braced order, with the day of week third.
struct TimeCase {
    std::uint64_t ticks;  // 100 ns since 1601-01-01 UTC
    SYSTEMTIME time;      // year, month, day of week, day, hour, minute, second, ms
};

class FileTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(FileTimeTest, ConvertsBothWays) {
    SYSTEMTIME st{};
    const FILETIME ft = FromTicks(GetParam().ticks);
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &st));
    const SYSTEMTIME& want = GetParam().time;
    EXPECT_EQ(std::tie(st.wYear, st.wMonth, st.wDayOfWeek, st.wDay, st.wHour, st.wMinute,
                       st.wSecond, st.wMilliseconds),
              std::tie(want.wYear, want.wMonth, want.wDayOfWeek, want.wDay, want.wHour,
                       want.wMinute, want.wSecond, want.wMilliseconds));
    FILETIME back{};
    // The reverse conversion starts from the expected SYSTEMTIME, so each direction is checked on
    // its own.
    ASSERT_TRUE(SystemTimeToFileTime(&want, &back));
    EXPECT_EQ(Ticks(back), GetParam().ticks);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileTimeTest,
    ::testing::Values(TimeCase{0, {1601, 1, 1, 1, 0, 0, 0, 0}},
                      TimeCase{116444736000000000, {1970, 1, 4, 1, 0, 0, 0, 0}},
                      // 2000-02-29 12:34:56.789, a Tuesday in a leap year
                      TimeCase{125963012967890000, {2000, 2, 2, 29, 12, 34, 56, 789}},
                      TimeCase{133444736000000000, {2023, 11, 2, 14, 22, 13, 20, 0}}));

TEST(FileTimeTest, RefusesInvalidValues) {
    SYSTEMTIME st{};
    // With the top bit set, the value is too large for FileTimeToSystemTime.
    const FILETIME tooLarge = FromTicks(0x8000000000000000ULL);
    EXPECT_FALSE(FileTimeToSystemTime(&tooLarge, &st));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    FILETIME ft{};
    // Month 13, April 31, February 29 in a non-leap year, hour 24, a year before 1601 and 1000 ms
    // are each refused.
    for (SYSTEMTIME bad :
         {SYSTEMTIME{2023, 13, 0, 1, 0, 0, 0, 0}, SYSTEMTIME{2023, 4, 0, 31, 0, 0, 0, 0},
          SYSTEMTIME{2023, 2, 0, 29, 0, 0, 0, 0}, SYSTEMTIME{2023, 1, 0, 1, 24, 0, 0, 0},
          SYSTEMTIME{1600, 1, 0, 1, 0, 0, 0, 0}, SYSTEMTIME{2023, 1, 0, 1, 0, 0, 0, 1000}}) {
        EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft))
            << bad.wYear << "-" << bad.wMonth << "-" << bad.wDay;
    }
}

TEST_F(VirtualClockTest, SystemTimeCallsReadTheClock) {
    FILETIME ft{};
    GetSystemTimeAsFileTime(&ft);
    // The virtual start of 1700000000000 ms since 1970 gives (1700000000000 + 11644473600000) ×
    // 10000 = 133444736000000000 ticks.
    EXPECT_EQ(Ticks(ft), 133444736000000000ULL);
    platform::Clock::Get().Advance(1234);
    GetSystemTimeAsFileTime(&ft);
    // Advance takes milliseconds: 1234 ms is 12340000 ticks of 100 ns.
    EXPECT_EQ(Ticks(ft), 133444736000000000ULL + 12340000);
    SYSTEMTIME st{};
    // 22:13:20 plus 1.234 s is 22:13:21.234.
    GetSystemTime(&st);
    EXPECT_EQ(
        std::tie(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds),
        std::make_tuple(2023, 11, 14, 22, 13, 21, 234));
}

// Sets TZ for one test and restores it.
class TimeZone {
  public:
    explicit TimeZone(const char* zone) {
        // Keeps the old TZ, if there is one, so that the destructor can restore it, or unset TZ
        // when there was none.
        if (const char* old = std::getenv("TZ")) {
            old_ = old;
        }
        setenv("TZ", zone, 1);
        // tzset makes the C library use the new TZ at once.
        tzset();
    }
    ~TimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::optional<std::string> old_;
};

TEST_F(VirtualClockTest, LocalTimeFollowsTheHostTimeZone) {
    TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");  // Central Europe with summer time
    SYSTEMTIME st{};
    GetLocalTime(&st);
    // At 22:13 UTC in November, winter time is UTC+1, which gives 23:13 on the same day.
    EXPECT_EQ(std::tie(st.wDay, st.wHour, st.wMinute), std::make_tuple(14, 23, 13));

    // A summer instant gets the summer offset, whatever the season is now.
    FILETIME summer{};
    const SYSTEMTIME julyNoonUtc{2023, 7, 0, 1, 12, 0, 0, 0};
    ASSERT_TRUE(SystemTimeToFileTime(&julyNoonUtc, &summer));
    FILETIME local{};
    ASSERT_TRUE(FileTimeToLocalFileTime(&summer, &local));
    // In July, summer time applies, so local minus UTC is 2 hours, or 72000000000 ticks.
    EXPECT_EQ(Ticks(local) - Ticks(summer), 2ULL * 3600 * 10000000);
}

TEST(VersionTest, ReportsWindowsCe421) {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    ASSERT_TRUE(GetVersionExW(&info));
    EXPECT_EQ(info.dwMajorVersion, 4u);
    EXPECT_EQ(info.dwMinorVersion, 21u);
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_CE);
    // dwOSVersionInfoSize is left at zero, so the call fails.
    OSVERSIONINFOW unsized{};
    EXPECT_FALSE(GetVersionExW(&unsized));
}

}  // namespace
