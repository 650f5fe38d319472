// The program's process-wide objects. They come to life in this order before the start-up
// routine runs and go in reverse order after the run loop has ended; the smiley table
// (smiley_table.h) is the last of them and goes first.
#pragma once

#include "CAppContext.h"
#include "CChatDlg.h"
#include "CContactListCtrl.h"
#include "CMessageLoop.h"
#include "CProtocolNoticeReceiver.h"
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
    CChatDlg chat;
    CProtocolNoticeReceiver notices{chat};
    CREDAzezovev protocol;
};

// The objects of the running program; only valid while the entry routine runs.
ProcessObjects& Objects();

}  // namespace nuv
