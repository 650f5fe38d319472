// The once-a-day update check is started one minute after a login, unless a check has
// already succeeded on the current UTC day.
#pragma once

namespace nuv {

void StartUpdateTimerIfDue();

}  // namespace nuv
