// The program's side of the protocol library: every login, contact, group, message and
// menu change is reported through this interface, always on the thread of the message
// loop whose queue was given to CREDAzezovev, never from the network's own thread.
#pragma once

#include "CString.h"
#include "win32/types.h"

class CCLItem;
class CCLGroup;

class CProtocolEventHandler {
  public:
    // result: 0 = logged in, anything else = login failed.
    virtual void OnLogin(int result) = 0;
    virtual void OnLogoff() = 0;
    virtual void OnContactLogin(CCLItem* contact) = 0;
    virtual void OnContactLogoff(CCLItem* contact) = 0;
    virtual void OnContactAdd(CCLItem* contact) = 0;
    virtual void OnContactUpdate(CCLItem* contact) = 0;
    // The contact has left the contact list already. The library frees it only after the
    // program has released `semaphore` once; the program must not touch it afterwards.
    virtual void OnContactDelete(CCLItem* contact, HANDLE semaphore) = 0;
    virtual void OnGroupAdd(CCLGroup* group) = 0;
    virtual void OnGroupUpdate(CCLGroup* group) = 0;
    virtual void OnGroupDelete(CCLGroup* group) = 0;
    // sentUnixTime: when the sender sent a message that the server kept while the user was
    // away, in seconds since 1970-01-01 UTC; 0 for a message that arrives as it is sent.
    virtual void OnReceivMessage(CCLItem* from, DWORD sentUnixTime, CString text) = 0;
    // The protocol's menus or its status icon changed.
    virtual void OnMenuChanged() = 0;

    // Declared last so that the event operations keep their slots 0 to 11.
    virtual ~CProtocolEventHandler() = default;
};
