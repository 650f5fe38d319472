/*
 * Starts a one-minute update timer on the main window when the last recorded check fell on an
 * earlier UTC day than now.
 */
#include "UpdateTimer.h"

#include "AppGlobals.h"
#include "CTime.h"
#include "SettingsCatalogue.h"
#include "win32/windows.h"

namespace nuv {

namespace {

constexpr DWORD kSecondsPerDay = 86400;
constexpr UINT_PTR kUpdateTimerEventId = 1;
constexpr UINT kUpdateTimerPeriodMs = 60000;

}  // namespace

void StartUpdateTimerIfDue() {
    // Day numbers: a check at 86399 s is day 0, a time of 86400 s is day 1.
    const DWORD lastCheckDay = ReadLastUpdateCheck().GetUnixTime() / kSecondsPerDay;
    const DWORD today = CTime::GetCurrentTime().GetUnixTime() / kSecondsPerDay;
    if (lastCheckDay < today) {
        AppGlobals& globals = Globals();
        globals.updateTimerId =
            SetTimer(globals.mainWindow, kUpdateTimerEventId, kUpdateTimerPeriodMs, nullptr);
    }
}

}  // namespace nuv
