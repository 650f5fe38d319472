// The program's process-wide objects. They come to life in this order before the start-up
// routine runs and go in reverse order after the run loop has ended.
#pragma once

#include "CAppContext.h"
#include "CContactListCtrl.h"
#include "CMessageLoop.h"
#include "CREDAzezovev.h"
#include "CStatusToolbar.h"

namespace nuv {

struct ProcessObjects {
    ProcessObjects();
    ~ProcessObjects();
    ProcessObjects(const ProcessObjects&) = delete;
    ProcessObjects& operator=(const ProcessObjects&) = delete;

    CStatusToolbar statusToolbar;
    CMessageLoop messageLoop;
    CAppContext appContext;
    CContactListCtrl contactList;
    CREDAzezovev protocol;
};

// The objects of the running program; only valid while the entry routine runs.
ProcessObjects& Objects();

}  // namespace nuv
