// Conversions between the clock's Unix milliseconds and FILETIME/SYSTEMTIME.
#pragma once

#include <cstdint>
#include <optional>

#include "win32/types.h"

namespace platform::kernel {

FILETIME FileTimeFromUnixMs(std::int64_t unixMs);
// nullopt for a FILETIME above the largest valid value (top bit set).
std::optional<std::int64_t> UnixMsFromFileTime(const FILETIME& fileTime);
// Years 1601 to 30827 as Win32 allows; nullopt outside them.
std::optional<SYSTEMTIME> SystemTimeFromUnixMs(std::int64_t unixMs);
// nullopt when a field is out of range (month 13, 31 April, hour 24 ...).
std::optional<std::int64_t> UnixMsFromSystemTime(const SYSTEMTIME& systemTime);
// The host time zone's offset from UTC at that instant (TZ, with daylight saving time).
std::int64_t LocalOffsetMs(std::int64_t unixMs);

}  // namespace platform::kernel
