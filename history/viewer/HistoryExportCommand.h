// Exporting histories as the user asks for it: each history file as text and as HTML into
// My Documents. The user is asked before any file there is replaced (No writes nothing),
// sees which history is being written while a long export runs, and is told at the end
// how many messages went where, and how many damaged ones were skipped.
#pragma once

#include <vector>

#include "CString.h"
#include "win32/types.h"

enum class ExportScope { OneHistory, AllHistories };

// Exports the history files at `historyPaths` over `owner`; `ownLabel` names the user's
// messages.
void ExportHistories(HWND owner, const std::vector<CString>& historyPaths, const CString& ownLabel,
                     ExportScope scope);
