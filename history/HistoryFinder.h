// Finding a query among the messages of one history, from match to match in either
// direction. Messages are numbered as ForEachHistoryMessage visits them, oldest first.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "HistoryFile.h"
#include "HistoryQuery.h"

class HistoryFinder {
  public:
    // `history` must outlive the finder.
    explicit HistoryFinder(const HistoryBytes& history);

    int GetMessageCount() const { return static_cast<int>(texts_.size()); }
    // Records lost to damage, which have no number and are never found.
    std::size_t GetDamagedCount() const { return damaged_; }

    // The newest message before message `before` that holds `query`.
    std::optional<int> FindOlder(const HistoryQuery& query, int before) const;
    // The oldest message after message `after` that holds `query`.
    std::optional<int> FindNewer(const HistoryQuery& query, int after) const;
    // The UTF-8 text of message `index` (empty without one).
    std::span<const BYTE> TextOf(int index) const {
        return texts_[static_cast<std::size_t>(index)];
    }

  private:
    std::vector<std::span<const BYTE>> texts_;
    std::size_t damaged_ = 0;
};
