// Looking for a query in every history: the messages that hold it, each with its contact,
// its time and the line around the words found, the newest first.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "CString.h"
#include "HistoryFile.h"
#include "HistoryMessageWalk.h"
#include "HistoryQuery.h"

struct HistorySearchResult {
    HistoryContact contact;  // as the history file's header names it
    int message = 0;         // numbered as HistoryFinder numbers the file's messages
    std::optional<DWORD> unixTime;
    int direction = -1;  // as HistoryRecordParts::Direction
    CString line;        // the text around the words found, on one line
};

// The results kept, newest first, as the histories are searched one after the other; at
// most `limit`, the newest.
class HistorySearchResults {
  public:
    explicit HistorySearchResults(std::size_t limit) : limit_(limit) {}

    // Adds the messages of `history` that hold `query`; returns its message counts.
    HistoryMessageCount Search(const HistoryBytes& history, const HistoryQuery& query);

    const std::vector<HistorySearchResult>& Get() const { return results_; }
    // Every match found, also those beyond the limit.
    std::size_t GetMatchCount() const { return matches_; }

  private:
    std::size_t limit_;
    std::vector<HistorySearchResult> results_;
    std::size_t matches_ = 0;
};

// Up to `before` characters of `text` before the match and the rest of the line after it,
// with line breaks shown as spaces and "…" where text was left out in front.
CString LineAroundMatch(std::span<const BYTE> text, HistoryMatch match, int before = 12);
