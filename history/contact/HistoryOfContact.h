// The history operations for a protocol contact: its key (virtual slot 5) and display
// name (slot 6) name and head its file.
#pragma once

#include <vector>

#include "CCLItem.h"
#include "CContactList.h"
#include "CString.h"
#include "CTLVCol.h"
#include "HistoryFile.h"

HistoryContact HistoryContactOf(CCLItem* contact);
CString GetHistoryPath(CCLItem* contact);
int AppendHistoryMessage(CCLItem* contact, const BYTE flags[3], DWORD unixTime,
                         const CString& text);
int LoadHistory(CCLItem* contact, std::vector<CTLVCol>& records);
int ReadHistoryBytes(CCLItem* contact, HistoryBytes& history);

// The store rule (HistoryStoreRule.h) with `list`'s no-group list; a null list counts as
// empty.
bool ShouldStoreHistory(CCLItem* contact, const CContactList* list);
