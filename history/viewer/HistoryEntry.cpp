#include "HistoryEntry.h"

#include "CTime.h"
#include "HistoryFormat.h"

namespace {

// Element 2 holds the Unix time big-endian in 4 bytes.
std::optional<CTime> TimeOf(const CTLVCol& record) {
    const CTLV* time = record.GetTLV(kHistoryTime);
    if (time == nullptr || time->GetDataLength() != 4) {
        return std::nullopt;
    }
    const BYTE* bytes = time->GetData();
    return CTime((DWORD{bytes[0]} << 24) | (DWORD{bytes[1]} << 16) | (DWORD{bytes[2]} << 8) |
                 DWORD{bytes[3]});
}

}  // namespace

std::optional<HistoryEntry> DescribeHistoryRecord(const CTLVCol& record, const CString& contactName,
                                                  const CString& ownLabel) {
    if (record.empty()) {
        return std::nullopt;
    }
    HistoryEntry entry;
    const CTLV* flags = record.GetTLV(kHistoryFlags);
    const int direction = flags != nullptr && flags->GetDataLength() > 0 ? flags->GetData()[0] : -1;
    if (direction == 1) {
        entry.heading = ownLabel;
        entry.headingColor = kSentHeadingColor;
    } else {
        entry.heading = contactName;
        entry.headingColor = direction == 0 ? kReceivedHeadingColor : kUnknownHeadingColor;
    }
    if (const std::optional<CTime> time = TimeOf(record)) {
        entry.heading += u" (";
        entry.heading += time->GetShortDateString();
        entry.heading += u")";
    }
    entry.heading += u" : ";
    if (const CTLV* text = record.GetTLV(kHistoryText)) {
        entry.text.ImportUTF8(reinterpret_cast<const char*>(text->GetData()), text->GetDataLength());
    }
    return entry;
}

void AddHistoryRecords(CListView& list, const std::vector<CTLVCol>& records,
                       const CString& contactName, const CString& ownLabel, const LOGFONTW& font) {
    for (const CTLVCol& record : records) {
        if (const std::optional<HistoryEntry> entry =
                DescribeHistoryRecord(record, contactName, ownLabel)) {
            const int index = list.AddItem(entry->heading, font, entry->headingColor, 1, 1);
            list.AddSubItem(index, entry->text, font, 0, 1);
        }
    }
}
