#include "HistoryRecord.h"

#include "CTLVCol.h"
#include "HistoryFormat.h"

int HistoryRecordParts::Direction() const {
    return flags && !flags->empty() ? (*flags)[0] : -1;
}

std::optional<DWORD> HistoryRecordParts::UnixTime() const {
    if (!time || time->size() != 4) {
        return std::nullopt;
    }
    const BYTE* bytes = time->data();
    return (DWORD{bytes[0]} << 24) | (DWORD{bytes[1]} << 16) | (DWORD{bytes[2]} << 8) |
           DWORD{bytes[3]};
}

HistoryRecordParts FindHistoryRecordParts(std::span<const BYTE> record) {
    HistoryRecordParts parts;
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
