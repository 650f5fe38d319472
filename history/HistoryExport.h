// A history written out for other programs, as UTF-8 plain text or as HTML: a title, then
// each message in file order with its time (UTC), who wrote it, its direction and its text.
// Smileys stay the codes that were typed. Text that is not valid UTF-8 is written with
// replacement characters, as the viewer shows it; records lost to damage are skipped and
// counted, as the viewer skips them.
#pragma once

#include <string>

#include "CString.h"
#include "HistoryFile.h"
#include "HistoryMessageWalk.h"

enum class HistoryExportFormat { Text, Html };

// The words an export is written with, in the user's language.
struct HistoryExportWords {
    CString title;  // the first line, naming the contact
    CString received;
    CString sent;
};

// Appends the export of `history` to `out`. `contactName` names the contact's messages,
// `ownLabel` the user's.
HistoryMessageCount ExportHistory(const HistoryBytes& history, const CString& contactName,
                                  const CString& ownLabel, const HistoryExportWords& words,
                                  HistoryExportFormat format, std::string& out);

// "YYYY-MM-DD hh:mm:ss UTC".
std::string UtcTimeText(DWORD unixTime);
