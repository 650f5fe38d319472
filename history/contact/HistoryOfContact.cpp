/*
 * Adapts a protocol contact to the history file calls that take a HistoryContact. Each overload
 * builds that from the contact's key and display name, then forwards the call and returns its
 * result unchanged. The wrappers keep no state of their own.
 */
#include "HistoryOfContact.h"

#include <algorithm>

#include "HistoryPath.h"
#include "HistoryStoreRule.h"

// The contact must not be null, because both fields are read from it.
HistoryContact HistoryContactOf(CCLItem* contact) {
    return HistoryContact{contact->GetKey(), contact->GetDisplayName()};
}

CString GetHistoryPath(CCLItem* contact) {
    return GetHistoryPath(contact->GetKey());
}

int AppendHistoryMessage(CCLItem* contact, const BYTE flags[3], DWORD unixTime,
                         const CString& text) {
    return AppendHistoryMessage(HistoryContactOf(contact), flags, unixTime, text);
}

int LoadHistory(CCLItem* contact, std::vector<CTLVCol>& records) {
    return LoadHistory(HistoryContactOf(contact), records);
}

int ReadHistoryBytes(CCLItem* contact, HistoryBytes& history) {
    return ReadHistoryBytes(HistoryContactOf(contact), history);
}

bool ShouldStoreHistory(CCLItem* contact, const CContactList* list) {
    // The no-group check is passed as a callable, so the list search runs only if the rule calls
    // it.
    return ShouldStoreHistory([&] {
        if (list == nullptr) {
            return false;
        }
        const std::vector<CCLItem*>& ungrouped = list->UngroupedItems();
        return std::find(ungrouped.begin(), ungrouped.end(), contact) != ungrouped.end();
    });
}
