// The program's handler of protocol events: traces each event and forwards it to the
// contact list, the toolbar, the menu bar, the history and the sound.
#pragma once

#include "CProtocolEventHandler.h"

namespace nuv {

class CPEH : public CProtocolEventHandler {
  public:
    void OnLogin(int result) override;
    void OnLogoff() override;
    void OnContactLogin(CCLItem* contact) override;
    void OnContactLogoff(CCLItem* contact) override;
    void OnContactAdd(CCLItem* contact) override;
    void OnContactUpdate(CCLItem* contact) override;
    void OnContactDelete(CCLItem* contact, HANDLE semaphore) override;
    void OnGroupAdd(CCLGroup* group) override;
    void OnGroupUpdate(CCLGroup* group) override;
    void OnGroupDelete(CCLGroup* group) override;
    void OnReceivMessage(CCLItem* from, DWORD sentUnixTime, CString text) override;
    void OnMenuChanged() override;
};

// The one stateless instance, alive for the whole process.
CPEH& EventHandler();

}  // namespace nuv
