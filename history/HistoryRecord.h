// Reading one stored record (its serialised collection, HistoryFormat.h) where its bytes
// lie: the elements a reader of the history needs, without building a collection.
#pragma once

#include <optional>
#include <span>

#include "CBuffer.h"
#include "CTLVCol.h"
#include "HistoryFormat.h"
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
// A collection cut inside an element yields the elements before it. Inline, as the readers
// call it for each of many thousand records.
inline HistoryRecordParts FindHistoryRecordParts(std::span<const BYTE> record) {
    HistoryRecordParts parts;
    // Nearly every record is laid out as this program writes it: id, time, flags and text,
    // each of its usual length, and nothing after. Checking that layout at its fixed places
    // spares a walk through the elements one after the other.
    constexpr std::size_t kHeader = 4;  // an element's type and length
    constexpr std::size_t kTimeAt = kHeader + 4;
    constexpr std::size_t kFlagsAt = kTimeAt + kHeader + 4;
    constexpr std::size_t kTextAt = kFlagsAt + kHeader + 3;
    constexpr std::size_t kTextDataAt = kTextAt + kHeader;
    const auto elementIs = [&record](std::size_t at, WORD type, std::size_t length) {
        return CBuffer::Unpack32(record.data() + at) == ((DWORD{type} << 16) | length);
    };
    if (record.size() >= kTextDataAt && record.size() - kTextDataAt <= CTLV::kMaxDataLength &&
        elementIs(0, kHistoryRecordId, 4) && elementIs(kTimeAt, kHistoryTime, 4) &&
        elementIs(kFlagsAt, kHistoryFlags, 3) &&
        elementIs(kTextAt, kHistoryText, record.size() - kTextDataAt)) {
        parts.empty = false;
        parts.time = record.subspan(kTimeAt + kHeader, 4);
        parts.flags = record.subspan(kFlagsAt + kHeader, 3);
        parts.text = record.subspan(kTextDataAt);
        return parts;
    }
    CTLVCol::Walk(record, [&parts](WORD type, std::span<const BYTE> data) {
        parts.empty = false;
        std::optional<std::span<const BYTE>>* slot = type == kHistoryTime    ? &parts.time
                                                     : type == kHistoryFlags ? &parts.flags
                                                     : type == kHistoryText  ? &parts.text
                                                                             : nullptr;
        if (slot != nullptr && !*slot) {
            *slot = data;
        }
    });
    return parts;
}
// Whether the record holds an element at all (FindHistoryRecordParts would not find it
// empty), from its first element alone; inline, as a reader asks it of every record.
inline bool HistoryRecordHoldsAnything(std::span<const BYTE> record) {
    std::size_t pos = 0;
    return CTLVCol::ReadElement(record, pos).has_value();
}
