/*
 * Collects the text of every message of one history once, keeping an empty span for a message
 * without text so that each index stays its message number. It then searches those texts in blocks
 * of HistoryQuery::kTextsAtOnce: backward from a message for the older match, forward for the
 * newer one. The spans point into the history's bytes, which is why the history must outlive the
 * finder.
 */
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
    std::vector<std::size_t> holders;
    for (std::size_t end = static_cast<std::size_t>(std::clamp(before, 0, GetMessageCount()));
         end > 0;) {
        // A block holds up to kTextsAtOnce texts ending just before `end`, so the last holder
        // found in it is the newest match before `before`.
        const std::size_t first = end - std::min(end, HistoryQuery::kTextsAtOnce);
        query.FindHolders(std::span(texts_).subspan(first, end - first), holders);
        if (!holders.empty()) {
            return static_cast<int>(first + holders.back());
        }
        end = first;
    }
    return std::nullopt;
}

std::optional<int> HistoryFinder::FindNewer(const HistoryQuery& query, int after) const {
    std::vector<std::size_t> holders;
    // Any `after` of -1 or less starts at message 0, so -1 searches from the first message.
    for (std::size_t first = static_cast<std::size_t>(std::max(after, -1) + 1);
         first < texts_.size(); first += HistoryQuery::kTextsAtOnce) {
        const std::size_t count = std::min(texts_.size() - first, HistoryQuery::kTextsAtOnce);
        query.FindHolders(std::span(texts_).subspan(first, count), holders);
        if (!holders.empty()) {
            return static_cast<int>(first + holders.front());
        }
    }
    return std::nullopt;
}
