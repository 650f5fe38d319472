/*
 * Searches one history's messages a batch at a time and merges those holding the query into the
 * results kept across histories, newest first and cut to the limit. Each result carries its
 * record's time, direction and a one-line extract around the query's first place.
 */
#include "HistorySearch.h"

#include <algorithm>
#include <iterator>

namespace {

// Counted in UTF-16 units of the decoded text.
constexpr int kLongestLine = 80;  // characters after the part before the match

CString Decoded(std::span<const BYTE> utf8) {
    CString text;
    text.ImportUTF8(reinterpret_cast<const char*>(utf8.data()), static_cast<int>(utf8.size()));
    return text;
}

// Newer first; of the same second, the later in its file first.
bool Newer(const HistorySearchResult& left, const HistorySearchResult& right) {
    // A message without a time sorts as time 0, after every dated one.
    return left.unixTime.value_or(0) > right.unixTime.value_or(0);
}

}  // namespace

CString LineAroundMatch(std::span<const BYTE> text, HistoryMatch match, int before) {
    // The offset is clamped to the text, so a match past its end leaves the whole text as head and
    // nothing after.
    const CString head = Decoded(text.first(std::min(match.offset, text.size())));
    const CString rest = Decoded(text.subspan(std::min(match.offset, text.size())));
    std::u16string line;
    // With before 12 and a head of 30 characters, the line starts with "…" and the head's last 12.
    if (head.GetLength() > before) {
        line += u'\u2026';
        line += head.Str().substr(static_cast<std::size_t>(head.GetLength() - before));
    } else {
        line += head.Str();
    }
    line += rest.Str().substr(0, kLongestLine);
    std::replace_if(
        line.begin(), line.end(), [](char16_t ch) { return ch == u'\r' || ch == u'\n'; }, u' ');
    return CString(std::move(line));
}

HistoryMessageCount HistorySearchResults::Search(const HistoryBytes& history,
                                                 const HistoryQuery& query) {
    std::vector<HistorySearchResult> found;
    // The messages are searched a batch at a time, as they are read.
    std::vector<std::span<const BYTE>> texts;
    // records[i] is the record whose text is texts[i]; both are cleared together after each batch.
    std::vector<std::span<const BYTE>> records;
    std::vector<std::size_t> holders;
    // Holder 5 of the third batch is message 2 * 256 + 5 = 517.
    int firstOfBatch = 0;
    const auto searchBatch = [&] {
        query.FindHolders(texts, holders);
        for (const std::size_t holder : holders) {
            const HistoryRecordParts parts = FindHistoryRecordParts(records[holder]);
            // A holder holds the query, so FindIn finds its first place there.
            found.push_back({HistoryContact{history.contactKey, history.displayName},
                             firstOfBatch + static_cast<int>(holder), parts.UnixTime(),
                             parts.Direction(),
                             LineAroundMatch(texts[holder], *query.FindIn(texts[holder]))});
        }
        firstOfBatch += static_cast<int>(texts.size());
        texts.clear();
        records.clear();
    };
    const HistoryMessageCount count = ForEachHistoryMessage(
        history, [&](std::span<const BYTE> record, const HistoryRecordParts& parts) {
            // A record without text still takes a slot, with an empty span, so message numbers
            // keep counting it.
            texts.push_back(parts.text.value_or(std::span<const BYTE>()));
            records.push_back(record);
            if (texts.size() == HistoryQuery::kTextsAtOnce) {
                searchBatch();
            }
        });
    // The messages left after the last full batch.
    searchBatch();
    matches_ += found.size();
    // A file holds its messages oldest first: reversed, they are newest first, and the
    // merge keeps that order among messages of the same second.
    std::reverse(found.begin(), found.end());
    std::stable_sort(found.begin(), found.end(), Newer);
    std::vector<HistorySearchResult> merged;
    // Anything beyond the limit is cut, so no more is reserved.
    merged.reserve(std::min(results_.size() + found.size(), limit_));
    // On equal times std::merge puts results_ first, so histories searched earlier stay ahead of
    // this one.
    std::merge(std::make_move_iterator(results_.begin()), std::make_move_iterator(results_.end()),
               std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()),
               std::back_inserter(merged), Newer);
    if (merged.size() > limit_) {
        merged.resize(limit_);
    }
    results_ = std::move(merged);
    return count;
}
