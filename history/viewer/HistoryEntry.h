// What the history viewer shows of one stored record: a heading naming who wrote the
// message and when, and the message text under it.
#pragma once

#include <optional>
#include <span>

#include "CString.h"
#include "win32/types.h"

inline constexpr COLORREF kReceivedHeadingColor = 0x0000FF;  // red: the contact
inline constexpr COLORREF kSentHeadingColor = 0xFF0000;      // blue: the user
// Records the program never writes: flags that say neither sent nor received.
inline constexpr COLORREF kUnknownHeadingColor = 0x808080;
// The words a search found, in bold.
inline constexpr COLORREF kMatchColor = 0x008000;  // green

struct HistoryEntry {
    CString heading;  // "name (date) : "
    COLORREF headingColor = 0;
    CString text;
};

// The entry of `record`, or nothing for a record the file lost to damage after its
// header was written, which has nothing to show.
//
// Records the program never writes are still shown: without flags, or with a first flag
// byte other than 0 or 1, the heading names the contact in grey; without a time it has no
// date; without a text the body is empty; text that is not valid UTF-8 shows replacement
// characters where the bad bytes were.
std::optional<HistoryEntry> DescribeHistoryRecord(std::span<const BYTE> record,
                                                  const CString& contactName,
                                                  const CString& ownLabel);
