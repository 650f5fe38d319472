/*
 * Builds the viewer list's items for one history on demand. The constructor walks the file once
 * and keeps only the offset of each record that holds anything. Outline and Make each reread the
 * record at an index from the shared bytes. Outline gives the list character lengths per element,
 * counted from UTF-8 without decoding, so it can estimate heights; Make decodes the record into a
 * heading and a text element. While a mark is set, both switch to four elements for the marked
 * index alone, splitting its text into before, match and after.
 */
#include "HistoryMessages.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "CTime.h"
#include "HistoryEntry.h"
#include "HistoryFormat.h"
#include "HistoryRecord.h"
#include "WidgetMetrics.h"

LOGFONTW HistoryLineFont() {
    LOGFONTW font{};
    constexpr int kPixelsAt96Dpi = 14;
    // A negative height asks GDI for a character height rather than a cell height; the 14 pixels
    // are scaled from 96 DPI to the screen's.
    font.lfHeight = -ScaleForScreen(kPixelsAt96Dpi);
    font.lfCharSet = 255;
    constexpr char16_t kFace[] = u"Tahoma";
    // std::end of the literal includes its terminating zero, so the face name is copied with its
    // terminator.
    std::copy(std::begin(kFace), std::end(kFace), font.lfFaceName);
    return font;
}

namespace {

constexpr int kHeadingEndLength = 3;  // " : "

// About the UTF-16 length of UTF-8 text: one unit per byte that is not a continuation
// byte (10xxxxxx). Counted eight bytes at a time, as every record of a long history is
// counted while the viewer is idle.
int CharactersIn(std::span<const BYTE> utf8) {
    // One flag bit per byte: bit 7 in each byte, and bit 0 in each byte for the summing
    // multiplication.
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    constexpr std::uint64_t kLowBits = 0x0101010101010101;
    std::size_t continuations = 0;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= utf8.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, utf8.data() + at, sizeof word);
        // Bit 7 of a byte set and its bit 6 (moved up to bit 7) clear. The flags, moved down
        // to bit 0 of their bytes, are added up in the top byte by one multiplication: a
        // population count is a library call on the baseline x86-64.
        const std::uint64_t flags = (word & ~(word << 1) & kHighBits) >> 7;
        // After the shift each byte holds 0 or 1, so the sum is at most 8 and fits in the top byte
        // without carrying out.
        continuations += static_cast<std::size_t>((flags * kLowBits) >> 56);
    }
    // The last 0 to 7 bytes that do not fill a word are checked one at a time.
    for (; at < utf8.size(); ++at) {
        continuations += (utf8[at] & 0xC0) == 0x80 ? 1 : 0;
    }
    // Example: "ö" is two bytes, one of them a continuation, so it counts as one character.
    return static_cast<int>(utf8.size() - continuations);
}

}  // namespace

HistoryMessages::HistoryMessages(std::shared_ptr<const HistoryBytes> history, CString contactName,
                                 CString ownLabel, const LOGFONTW& font)
    : history_(std::move(history)),
      contactName_(std::move(contactName)),
      ownLabel_(std::move(ownLabel)),
      font_(font),
      markFont_(font),
      dateLength_(3 + CTime().GetShortDateString().GetLength()) {
    markFont_.lfWeight = FW_BOLD;
    // Offsets are stored instead of spans so the index costs four bytes per message; Record
    // rebuilds the span from the length stored before each offset.
    records_.reserve(HistoryRecordsToRead(history_->file, history_->recordCount));
    ForEachHistoryRecord(history_->file, history_->recordsStart, history_->recordCount,
                         [this](std::span<const BYTE> record) {
                             if (HistoryRecordHoldsAnything(record)) {
                                 records_.push_back(static_cast<std::uint32_t>(
                                     record.data() - history_->file.data()));
                             }
                         });
}

int HistoryMessages::HeadingLength(const HistoryRecordParts& parts) const {
    // A direction of 1 gets the user's label; every other value, including a missing one, gets the
    // contact's name.
    const CString& name = parts.Direction() == 1 ? ownLabel_ : contactName_;
    // Example: "Me" with a time, and a short date 8 characters long, gives 2 + (3 + 8) + 3 = 16,
    // matching "Me (date) : ".
    return name.GetLength() + (parts.UnixTime() ? dateLength_ : 0) + kHeadingEndLength;
}

std::span<const BYTE> HistoryMessages::Record(int index) const {
    // The index must lie in [0, GetCount()); it is not checked.
    const std::uint32_t offset = records_[static_cast<std::size_t>(index)];
    const DWORD length = CBuffer::Unpack32(history_->file.data() + offset - sizeof(DWORD));
    return std::span<const BYTE>(history_->file).subspan(offset, length);
}

void HistoryMessages::Mark(int index, HistoryMatch match) {
    mark_ = MarkedMatch{index, match};
}

std::array<std::span<const BYTE>, 3> HistoryMessages::MarkedParts() const {
    const std::span<const BYTE> text =
        FindHistoryRecordParts(Record(mark_->index)).text.value_or(std::span<const BYTE>());
    // Offsets are clamped to the text. A match at 12 of length 5 in a 10-byte text gives all ten
    // bytes before it and empty match and after parts.
    const std::size_t start = std::min(mark_->match.offset, text.size());
    const std::size_t end = std::min(start + mark_->match.length, text.size());
    return {text.first(start), text.subspan(start, end - start), text.subspan(end)};
}

CLVItemOutline HistoryMessages::Outline(int index) const {
    const HistoryRecordParts parts = FindHistoryRecordParts(Record(index));
    CLVItemOutline outline;
    outline.elements[0] = {&font_, HeadingLength(parts), 1};
    // Marking changes the element count only for the marked index, so Make must take the same
    // branch for the outline to agree with it.
    if (mark_ && mark_->index == index) {
        const auto marked = MarkedParts();
        outline.elementCount = 4;
        outline.elements[1] = {&font_, CharactersIn(marked[0]), 1};
        outline.elements[2] = {&markFont_, CharactersIn(marked[1]), 1};
        outline.elements[3] = {&font_, CharactersIn(marked[2]), 1};
        return outline;
    }
    outline.elementCount = 2;
    outline.elements[1] = {&font_, parts.text ? CharactersIn(*parts.text) : 0, 1};
    return outline;
}

CLVItem HistoryMessages::Make(int index) const {
    const std::optional<HistoryEntry> entry =
        DescribeHistoryRecord(Record(index), contactName_, ownLabel_);
    CLVItem message;
    if (!entry) {
        // A record that cannot be described yields an item with no elements.
        return message;
    }
    message.AddElement({CItems(entry->heading), font_, entry->headingColor, 1, 1});
    if (!mark_ || mark_->index != index) {
        message.AddElement({CItems(entry->text), font_, 0, 1, 1});
        return message;
    }
    // The match follows the text before it on its line, and the rest follows the match.
    const auto parts = MarkedParts();
    const auto text = [](std::span<const BYTE> utf8) {
        CString decoded;
        decoded.ImportUTF8(reinterpret_cast<const char*>(utf8.data()),
                           static_cast<int>(utf8.size()));
        return CItems(decoded);
    };
    message.AddElement({text(parts[0]), font_, 0, 1, 1});
    message.AddElement({text(parts[1]), markFont_, kMatchColor, 0, 1});
    message.AddElement({text(parts[2]), font_, 0, 0, 1});
    return message;
}
