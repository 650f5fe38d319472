// Win32 views of a host file's status, shared by GetFileAttributesW and the find calls.
#pragma once

#include <sys/stat.h>

#include "win32/kernel.h"

namespace platform::kernel {

DWORD AttributesOf(const struct stat& info);
FILETIME ModificationTimeOf(const struct stat& info);

}  // namespace platform::kernel
