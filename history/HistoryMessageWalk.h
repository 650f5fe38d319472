// The messages of a history file as every reader shows them: each record that holds
// anything, in file order. A record that holds nothing was lost to damage (its bytes never
// reached the file); it is counted, so that readers can tell the user, and skipped.
#pragma once

#include <cstddef>
#include <span>

#include "HistoryFile.h"
#include "HistoryFormat.h"
#include "HistoryRecord.h"

struct HistoryMessageCount {
    std::size_t messages = 0;
    std::size_t damaged = 0;
};

// Calls `visit(record, parts)` for each message of `history`, with the record's collection
// where it lies and its parts.
template <class Visit>
HistoryMessageCount ForEachHistoryMessage(const HistoryBytes& history, Visit&& visit) {
    HistoryMessageCount count;
    ForEachHistoryRecord(history.file, history.recordsStart, history.recordCount,
                         [&](std::span<const BYTE> record) {
                             const HistoryRecordParts parts = FindHistoryRecordParts(record);
                             if (parts.empty) {
                                 ++count.damaged;
                                 return;
                             }
                             ++count.messages;
                             visit(record, parts);
                         });
    return count;
}
