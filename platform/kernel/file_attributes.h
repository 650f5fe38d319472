// Win32 views of a host file's status, shared by the attribute calls and the find calls.
#pragma once

#include <sys/stat.h>

#include "win32/kernel.h"

namespace platform::kernel {

DWORD AttributesOf(const struct stat& info);
FILETIME ModificationTimeOf(const struct stat& info);
// Attributes, times and size (0 for a folder) as GetFileAttributesExW and the find calls
// report them.
WIN32_FILE_ATTRIBUTE_DATA AttributeDataOf(const struct stat& info);

}  // namespace platform::kernel
