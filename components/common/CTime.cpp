/*
 * Converts between system FILETIMEs and the Unix seconds CTime holds, in both directions through
 * the offset and unit below, and formats a time in local time.
 */
#include "CTime.h"

#include <cstdio>

#include "win32/kernel.h"

namespace {

// FILETIME counts 100 ns units since 1601-01-01 UTC.
constexpr ULONGLONG kUnixEpochAsFileTime = 116444736000000000ULL;
constexpr ULONGLONG kFileTimeUnitsPerSecond = 10000000ULL;

}  // namespace

CTime CTime::GetCurrentTime() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const ULONGLONG units = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    // For example, 116444736150000000 units minus the offset is 150000000, and divided by 10^7
    // that is 15 seconds; part seconds are dropped.
    return CTime(static_cast<DWORD>((units - kUnixEpochAsFileTime) / kFileTimeUnitsPerSecond));
}

CString CTime::GetShortDateString() const {
    const ULONGLONG units = kUnixEpochAsFileTime + unixSeconds_ * kFileTimeUnitsPerSecond;
    const FILETIME utc{static_cast<DWORD>(units), static_cast<DWORD>(units >> 32)};
    FILETIME local{};
    SYSTEMTIME parts{};
    // If either conversion fails, the result is an empty string.
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &parts)) {
        return CString();
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", parts.wYear, parts.wMonth,
                  parts.wDay, parts.wHour, parts.wMinute);
    return CString::FromUTF8(text);
}
