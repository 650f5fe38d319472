/*
 * Converts between Unix milliseconds and the Win32 FILETIME (100 ns ticks since 1601) and
 * SYSTEMTIME forms, and gives the host's local offset from UTC. The calendar work rests on
 * std::chrono's civil dates, and floor division keeps times before 1970 on the right day.
 */
#include "kernel/file_time.h"

#include <chrono>
#include <ctime>

namespace platform::kernel {
namespace {

using namespace std::chrono;

constexpr std::int64_t kTicksPerMs = 10000;  // FILETIME counts 100 ns
constexpr std::int64_t kMsFrom1601To1970 = 11644473600000;
constexpr int kFirstYear = 1601;
constexpr int kLastYear = 30827;

// Rounds toward negative infinity: FloorDiv(-1, 1000) is -1, where -1 / 1000 alone gives 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b < 0 ? 1 : 0);
}

}  // namespace

FILETIME FileTimeFromUnixMs(std::int64_t unixMs) {
    // 1970-01-01 lies 11644473600000 ms after 1601, so unixMs 0 gives 116444736000000000 ticks.
    const auto ticks = static_cast<std::uint64_t>((unixMs + kMsFrom1601To1970) * kTicksPerMs);
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

std::optional<std::int64_t> UnixMsFromFileTime(const FILETIME& fileTime) {
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
    if (ticks > static_cast<std::uint64_t>(INT64_MAX)) {
        return std::nullopt;
    }
    // Integer division drops the ticks below one millisecond.
    return static_cast<std::int64_t>(ticks) / kTicksPerMs - kMsFrom1601To1970;
}

std::optional<SYSTEMTIME> SystemTimeFromUnixMs(std::int64_t unixMs) {
    const std::int64_t dayNumber = FloorDiv(unixMs, 86400000);
    // msOfDay stays within 0 to 86399999 even for negative times: unixMs -1 gives day -1 and
    // msOfDay 86399999, that is 23:59:59.999 on 1969-12-31.
    const std::int64_t msOfDay = unixMs - dayNumber * 86400000;
    const sys_days day{days{dayNumber}};
    const year_month_day date{day};
    if (static_cast<int>(date.year()) < kFirstYear || static_cast<int>(date.year()) > kLastYear) {
        return std::nullopt;
    }
    SYSTEMTIME result{};
    result.wYear = static_cast<WORD>(static_cast<int>(date.year()));
    result.wMonth = static_cast<WORD>(static_cast<unsigned>(date.month()));
    result.wDay = static_cast<WORD>(static_cast<unsigned>(date.day()));
    // c_encoding counts Sunday as 0, as wDayOfWeek does.
    result.wDayOfWeek = static_cast<WORD>(weekday{day}.c_encoding());
    result.wHour = static_cast<WORD>(msOfDay / 3600000);
    result.wMinute = static_cast<WORD>(msOfDay / 60000 % 60);
    result.wSecond = static_cast<WORD>(msOfDay / 1000 % 60);
    result.wMilliseconds = static_cast<WORD>(msOfDay % 1000);
    return result;
}

std::optional<std::int64_t> UnixMsFromSystemTime(const SYSTEMTIME& st) {
    const year_month_day date{year{st.wYear}, month{st.wMonth}, day{st.wDay}};
    // date.ok() rejects month 13 or 31 April before any day number is counted from the date.
    if (!date.ok() || st.wYear < kFirstYear || st.wYear > kLastYear || st.wHour > 23 ||
        st.wMinute > 59 || st.wSecond > 59 || st.wMilliseconds > 999) {
        return std::nullopt;
    }
    const std::int64_t dayNumber = sys_days{date}.time_since_epoch().count();
    return dayNumber * 86400000 + st.wHour * 3600000LL + st.wMinute * 60000LL +
           st.wSecond * 1000LL + st.wMilliseconds;
}

std::int64_t LocalOffsetMs(std::int64_t unixMs) {
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(unixMs, 1000));
    std::tm local{};
    tzset();  // picks up a TZ changed while running, as localtime_r alone may not
    if (!localtime_r(&seconds, &local)) {
        return 0;
    }
    // tm_gmtoff is in seconds east of UTC, so 3600 for UTC+1 becomes 3600000; a failed conversion
    // above gives offset 0.
    return static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

}  // namespace platform::kernel
