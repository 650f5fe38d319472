// A moment in time, held as Unix seconds (UTC).
#pragma once

#include "CString.h"
#include "win32/types.h"

class CTime {
  public:
    CTime() = default;
    explicit CTime(DWORD unixSeconds) : unixSeconds_(unixSeconds) {}
    // Now, from the system clock.
    static CTime GetCurrentTime();

    DWORD GetUnixTime() const { return unixSeconds_; }
    // Date and time of day in local time, "YYYY-MM-DD hh:mm", 24-hour clock.
    CString GetShortDateString() const;

  private:
    DWORD unixSeconds_ = 0;
};
