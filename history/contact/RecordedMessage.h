// A message the user received or sent, recorded alike either way: stamped with the moment
// the program handles it, and kept in the contact's history file when the store rule
// (HistoryStoreRule.h) lets it. The two steps are apart because a message is shown, and a
// received one sounds, between them.
#pragma once

#include "CCLItem.h"
#include "CContactList.h"
#include "CString.h"
#include "MessageDirection.h"
#include "win32/types.h"

class RecordedMessage {
  public:
    // Stamps the message with `sentUnixTime`, when the sender sent a message that the
    // server kept (seconds since 1970-01-01 UTC), or else with the current time: also for a
    // time still to come, which no message can have.
    RecordedMessage(CCLItem* contact, MessageDirection direction, CString text,
                    DWORD sentUnixTime = 0);

    // Whole seconds since 1970-01-01 UTC.
    DWORD GetUnixTime() const { return unixTime_; }
    const CString& GetText() const { return text_; }

    // Appends the message to the contact's history file when the store rule lets it;
    // `list` is the contact list whose no-group list the rule reads (null counts as empty).
    // False when the message should have been stored and was not (a write failed, the
    // file could not be opened); without a "History" folder nothing is kept, and that is
    // no failure.
    bool StoreInHistory(const CContactList* list) const;

  private:
    CCLItem* contact_;
    MessageDirection direction_;
    DWORD unixTime_;
    CString text_;
};
