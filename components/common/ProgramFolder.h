// The folder that holds the program, where every file it keeps is named.
#pragma once

#include "CString.h"

// The program's module path up to and including its last backslash, or the empty string
// when the module path cannot be read (so that every open of a path built on it fails).
// Read once: the module path of a running program does not change.
const CString& GetProgramFolder();
