/*
 * Turns one record into what the viewer shows. An empty record gives nothing. Direction 1 heads
 * the entry with the user's label in blue; otherwise the contact's name, red for 0 and grey for
 * anything else. A short date follows when the record has a time, then " : ", and the text is
 * decoded from UTF-8 when present.
 */
#include "HistoryEntry.h"

#include "CTime.h"
#include "HistoryRecord.h"

std::optional<HistoryEntry> DescribeHistoryRecord(std::span<const BYTE> record,
                                                  const CString& contactName,
                                                  const CString& ownLabel) {
    const HistoryRecordParts parts = FindHistoryRecordParts(record);
    if (parts.empty) {
        return std::nullopt;
    }
    HistoryEntry entry;
    const int direction = parts.Direction();
    if (direction == 1) {
        entry.heading = ownLabel;
        entry.headingColor = kSentHeadingColor;
    } else {
        entry.heading = contactName;
        entry.headingColor = direction == 0 ? kReceivedHeadingColor : kUnknownHeadingColor;
    }
    if (const std::optional<DWORD> time = parts.UnixTime()) {
        entry.heading += u" (";
        entry.heading += CTime(*time).GetShortDateString();
        entry.heading += u")";
    }
    entry.heading += u" : ";
    if (parts.text) {
        entry.text.ImportUTF8(reinterpret_cast<const char*>(parts.text->data()),
                              static_cast<int>(parts.text->size()));
    }
    return entry;
}
