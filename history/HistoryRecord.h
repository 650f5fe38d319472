// Reading one stored record (its serialised collection, HistoryFormat.h) where its bytes
// lie: the elements a reader of the history needs, without building a collection.
#pragma once

#include <optional>
#include <span>

#include "win32/types.h"

// The first element of each type that readers use; elements of other types are skipped.
struct HistoryRecordParts {
    bool empty = true;  // no element at all: a record the file lost to damage
    std::optional<std::span<const BYTE>> time;
    std::optional<std::span<const BYTE>> flags;
    std::optional<std::span<const BYTE>> text;

    // The first flag byte: 0 received, 1 sent (other values are never written); -1
    // without one.
    int Direction() const;
    // The Unix time, when element 2 holds one (4 bytes, big-endian).
    std::optional<DWORD> UnixTime() const;
};
// A collection cut inside an element yields the elements before it.
HistoryRecordParts FindHistoryRecordParts(std::span<const BYTE> record);
