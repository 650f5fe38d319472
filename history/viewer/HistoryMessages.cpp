#include "HistoryMessages.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "CTime.h"
#include "HistoryEntry.h"
#include "HistoryFormat.h"
#include "HistoryRecord.h"

namespace {

constexpr int kHeadingEndLength = 3;  // " : "

// About the UTF-16 length of UTF-8 text: one unit per byte that is not a continuation
// byte (10xxxxxx). Counted eight bytes at a time, as every record of a long history is
// counted when it opens.
int CharactersIn(std::span<const BYTE> utf8) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    std::size_t continuations = 0;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= utf8.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, utf8.data() + at, sizeof word);
        // Bit 7 of a byte set and its bit 6 (moved up to bit 7) clear.
        continuations += static_cast<std::size_t>(std::popcount(word & ~(word << 1) & kHighBits));
    }
    for (; at < utf8.size(); ++at) {
        continuations += (utf8[at] & 0xC0) == 0x80 ? 1 : 0;
    }
    return static_cast<int>(utf8.size() - continuations);
}

}  // namespace

HistoryMessages::HistoryMessages(HistoryBytes history, CString contactName, CString ownLabel,
                                 const LOGFONTW& font)
    : file_(std::move(history.file)),
      contactName_(std::move(contactName)),
      ownLabel_(std::move(ownLabel)),
      font_(font),
      dateLength_(3 + CTime().GetShortDateString().GetLength()) {
    records_.reserve(HistoryRecordsToRead(file_, history.recordCount));
    ForEachHistoryRecord(file_, history.recordsStart, history.recordCount,
                         [this](std::span<const BYTE> record) { Add(record); });
}

void HistoryMessages::Add(std::span<const BYTE> record) {
    const HistoryRecordParts parts = FindHistoryRecordParts(record);
    if (parts.empty) {
        return;
    }
    const CString& name = parts.Direction() == 1 ? ownLabel_ : contactName_;
    const int heading = name.GetLength() + (parts.UnixTime() ? dateLength_ : 0) + kHeadingEndLength;
    // A text element holds at most 65,535 bytes, so its character count fits.
    records_.push_back({static_cast<std::uint32_t>(record.data() - file_.data()),
                        static_cast<std::uint32_t>(record.size()),
                        static_cast<std::uint16_t>(std::min(heading, 0xFFFF)),
                        static_cast<std::uint16_t>(parts.text ? CharactersIn(*parts.text) : 0)});
}

std::span<const BYTE> HistoryMessages::Record(int index) const {
    const Place& place = records_[static_cast<std::size_t>(index)];
    return std::span<const BYTE>(file_).subspan(place.offset, place.length);
}

CLVItemOutline HistoryMessages::Outline(int index) const {
    const Place& place = records_[static_cast<std::size_t>(index)];
    CLVItemOutline outline;
    outline.elementCount = 2;
    outline.elements[0] = {&font_, place.headingLength, 1};
    outline.elements[1] = {&font_, place.textLength, 1};
    return outline;
}

CLVItem HistoryMessages::Make(int index) const {
    const std::optional<HistoryEntry> entry =
        DescribeHistoryRecord(Record(index), contactName_, ownLabel_);
    CLVItem message;
    if (entry) {
        message.AddElement({CItems(entry->heading), font_, entry->headingColor, 1, 1});
        message.AddElement({CItems(entry->text), font_, 0, 1, 1});
    }
    return message;
}
