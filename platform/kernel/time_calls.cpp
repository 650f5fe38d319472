// The Win32 time calls, all reading the runtime's clock.
#include "kernel/file_time.h"
#include "kernel/win32_errors.h"
#include "platform/clock.h"
#include "win32/kernel.h"

using platform::Clock;
using platform::kernel::Fail;
namespace kernel = platform::kernel;

// Sleep and GetTickCount go through Clock, so under the virtual clock the tests use, they follow
// its time rather than the host's.
void Sleep(DWORD dwMilliseconds) {
    Clock::Get().SleepMs(dwMilliseconds);
}

DWORD GetTickCount() {
    return Clock::Get().TickMs();
}

void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime) {
    *lpSystemTimeAsFileTime = kernel::FileTimeFromUnixMs(Clock::Get().UnixMs());
}

void GetSystemTime(LPSYSTEMTIME lpSystemTime) {
    *lpSystemTime = kernel::SystemTimeFromUnixMs(Clock::Get().UnixMs()).value_or(SYSTEMTIME{});
}

void GetLocalTime(LPSYSTEMTIME lpSystemTime) {
    // The offset is taken for the current instant and added before the value is split into fields.
    const std::int64_t now = Clock::Get().UnixMs();
    *lpSystemTime =
        kernel::SystemTimeFromUnixMs(now + kernel::LocalOffsetMs(now)).value_or(SYSTEMTIME{});
}

BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime) {
    // Each step yields nullopt on a null pointer or a value it cannot convert. The first nullopt
    // carries through to a single ERROR_INVALID_PARAMETER, which also covers a null output
    // pointer.
    const auto unixMs = lpFileTime ? kernel::UnixMsFromFileTime(*lpFileTime) : std::nullopt;
    const auto converted = unixMs ? kernel::SystemTimeFromUnixMs(*unixMs) : std::nullopt;
    if (!converted || !lpSystemTime) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    *lpSystemTime = *converted;
    return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime) {
    const auto unixMs = lpSystemTime ? kernel::UnixMsFromSystemTime(*lpSystemTime) : std::nullopt;
    if (!unixMs || !lpFileTime) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    *lpFileTime = kernel::FileTimeFromUnixMs(*unixMs);
    return TRUE;
}

// Uses the offset in force at that instant (the host's TZ rules), so that times from
// the other side of a daylight-saving change come out as the clock showed them.
BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime) {
    const auto unixMs = lpFileTime ? kernel::UnixMsFromFileTime(*lpFileTime) : std::nullopt;
    if (!unixMs || !lpLocalFileTime) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    // The offset is added to the raw 100 ns ticks rather than to the millisecond value, so
    // sub-millisecond ticks are kept. One millisecond is 10000 ticks.
    const std::int64_t ticks = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(lpFileTime->dwHighDateTime) << 32) | lpFileTime->dwLowDateTime);
    const std::int64_t local = ticks + kernel::LocalOffsetMs(*unixMs) * 10000;
    // A negative offset near 1601 could take the result below zero, which a FILETIME cannot hold.
    if (local < 0) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    *lpLocalFileTime = FILETIME{static_cast<DWORD>(local), static_cast<DWORD>(local >> 32)};
    return TRUE;
}
