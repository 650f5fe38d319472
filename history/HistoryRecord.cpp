/*
 * Turns the spans FindHistoryRecordParts found into a direction and a Unix time.
 */
#include "HistoryRecord.h"

int HistoryRecordParts::Direction() const {
    return flags && !flags->empty() ? (*flags)[0] : -1;
}

std::optional<DWORD> HistoryRecordParts::UnixTime() const {
    if (!time || time->size() != 4) {
        return std::nullopt;
    }
    const BYTE* bytes = time->data();
    // Big-endian: bytes 00 00 01 02 give 258.
    return (DWORD{bytes[0]} << 24) | (DWORD{bytes[1]} << 16) | (DWORD{bytes[2]} << 8) |
           DWORD{bytes[3]};
}
