// What the user hears when a message could not be kept in the history: told once, and
// again only after a later message was kept, so that a full storage does not bring up a
// box for every message that arrives.
#pragma once

#include "win32/types.h"

namespace nuv {

// `stored` as RecordedMessage::StoreInHistory gave it; `owner` owns the message box.
void ReportHistoryStore(bool stored, HWND owner);

}  // namespace nuv
