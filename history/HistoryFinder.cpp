#include "HistoryFinder.h"

#include <algorithm>

#include "HistoryMessageWalk.h"

HistoryFinder::HistoryFinder(const HistoryBytes& history) {
    texts_.reserve(HistoryRecordsToRead(history.file, history.recordCount));
    damaged_ = ForEachHistoryMessage(history, [this](std::span<const BYTE>,
                                                     const HistoryRecordParts& parts) {
                   texts_.push_back(parts.text.value_or(std::span<const BYTE>()));
               }).damaged;
}

std::optional<int> HistoryFinder::FindOlder(const HistoryQuery& query, int before) const {
    for (int index = std::min(before, GetMessageCount()) - 1; index >= 0; --index) {
        if (query.IsIn(TextOf(index))) {
            return index;
        }
    }
    return std::nullopt;
}

std::optional<int> HistoryFinder::FindNewer(const HistoryQuery& query, int after) const {
    for (int index = std::max(after, -1) + 1; index < GetMessageCount(); ++index) {
        if (query.IsIn(TextOf(index))) {
            return index;
        }
    }
    return std::nullopt;
}
