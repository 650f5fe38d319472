// Where a contact's history lives: "History\1_<key>.hlg" in the program folder.
//
// The key is written into the file name so that it can never change which file is
// opened: every character that is a path separator (\ /), a drive or stream separator
// (:), a wildcard or otherwise reserved in file names (* ? " < > |), a control character
// (below U+0020, U+007F), a UTF-16 surrogate, or the escape character % itself, is
// replaced by % and its four upper-case hex digits (e.g. "/" -> "%002F"). Every other
// character, digits and letters included, stays as it is, so ordinary numeric keys keep
// their plain names; ".." inside a name is harmless because no separator survives.
#pragma once

#include "CString.h"

CString EscapeHistoryKey(const CString& key);
// Empty when the program folder is unknown (every open then fails).
CString GetHistoryPath(const CString& contactKey);
// The program never creates the "History" folder: without it no history is kept, and
// that is no failure.
bool HistoryFolderExists();
