// The search line: a full-screen dialog that asks for the words to look for, with the
// soft keys Find and Cancel. Enter finds too; the Back key deletes in the line.
#pragma once

#include <optional>

#include "CString.h"
#include "win32/types.h"

// The words typed, or nothing when the user cancelled. `promptId` is the text above the
// line (what is searched); the line starts with `last`, selected, so that typing replaces it.
std::optional<CString> AskFindText(HWND owner, UINT promptId, const CString& last);
