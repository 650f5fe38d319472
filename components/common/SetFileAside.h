// A file that cannot be read as it should (damaged, of another version) is moved out of the
// way before the program writes that file afresh, so that what it holds is never written
// over: to "<path>.bad", or ".bad2" up to ".bad9" while older ones are still there.
#pragma once

#include <optional>

#include "CString.h"

// The name the file has now; nullopt when it could not be moved (no name left, or the move
// failed): then it must be left alone.
std::optional<CString> SetFileAside(const CString& path);

// Deletes every copy SetFileAside made of `path`, for a file removed at the user's wish
// with all it ever held. True when none is left.
bool RemoveSetAsideCopies(const CString& path);
