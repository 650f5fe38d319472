/*
 * Stamps a message once, when it is built, and later appends it to the contact's history with
 * flags chosen by its direction.
 */
#include "RecordedMessage.h"

#include <utility>

#include "CTime.h"
#include "HistoryOfContact.h"
#include "HistoryPath.h"

RecordedMessage::RecordedMessage(CCLItem* contact, MessageDirection direction, CString text,
                                 DWORD sentUnixTime)
    : contact_(contact),
      direction_(direction),
      unixTime_(CTime::GetCurrentTime().GetUnixTime()),
      text_(std::move(text)) {
    // Zero means no sent time. With now at 1000, a sent time of 900 is kept and 1200 gives 1000.
    if (sentUnixTime != 0 && sentUnixTime < unixTime_) {
        unixTime_ = sentUnixTime;
    }
}

bool RecordedMessage::StoreInHistory(const CContactList* list) const {
    if (!ShouldStoreHistory(contact_, list)) {
        return true;
    }
    const BYTE* flags =
        direction_ == MessageDirection::Sent ? kSentMessageFlags : kReceivedMessageFlags;
    // Any other append result is a failure, unless the History folder does not exist.
    return AppendHistoryMessage(contact_, flags, unixTime_, text_) == kHistoryDone ||
           !HistoryFolderExists();
}
