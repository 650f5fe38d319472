// Small helpers that turn host failures into Win32 results and GetLastError values.
#pragma once

#include "win32/kernel.h"

namespace platform::kernel {

// Sets the error and returns FALSE, for one-line failure returns.
BOOL Fail(DWORD error);
// Win32 error for an errno value; `notFound` is what ENOENT means for the call.
DWORD ErrorFromErrno(int error, DWORD notFound);

}  // namespace platform::kernel
