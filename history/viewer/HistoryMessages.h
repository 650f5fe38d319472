// The messages of one history file as the viewer's list shows them, made from the file's
// bytes only when the list lays a message out or draws it: a history of a hundred
// thousand messages opens at once and is held in memory once, as the file's bytes. Opening
// finds where each message lies and no more; a message is read for its outline when the
// list asks for it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "CLVItemSource.h"
#include "CString.h"
#include "HistoryFile.h"
#include "HistoryQuery.h"
#include "HistoryRecord.h"
#include "win32/gdi.h"

// The font the viewer and the search results draw a history's lines in.
LOGFONTW HistoryLineFont();

class HistoryMessages : public CLVItemSource {
  public:
    // One message per message of `history` (HistoryMessageWalk.h): the heading in its
    // colour and the text under it in black, all in `font`.
    HistoryMessages(std::shared_ptr<const HistoryBytes> history, CString contactName,
                    CString ownLabel, const LOGFONTW& font);

    int GetCount() const override { return static_cast<int>(records_.size()); }
    CLVItemOutline Outline(int index) const override;
    CLVItem Make(int index) const override;

    // Marks `match` in the text of message `index` (found there), in bold and its own
    // colour; one message is marked at a time. The list must make both messages again.
    void Mark(int index, HistoryMatch match);
    void Unmark() { mark_.reset(); }

  private:
    struct MarkedMatch {
        int index = 0;
        HistoryMatch match;
    };
    std::span<const BYTE> Record(int index) const;
    // The length of the heading over a message of `parts`, in characters.
    int HeadingLength(const HistoryRecordParts& parts) const;
    // The text of the marked message in three parts: before the match, the match, after.
    std::array<std::span<const BYTE>, 3> MarkedParts() const;

    std::shared_ptr<const HistoryBytes> history_;
    // Where each message's record collection starts in the file: its length is in the
    // four bytes before it, and the record is whole.
    std::vector<std::uint32_t> records_;
    CString contactName_;
    CString ownLabel_;
    LOGFONTW font_{};
    LOGFONTW markFont_{};
    int dateLength_ = 0;  // of " (date)"
    std::optional<MarkedMatch> mark_;
};
