// Files that only the user running the program may read, such as a remembered password.
// A Win32 program says so with a security descriptor when it creates the file; the device
// knows this one descriptor and ignores any other, as Windows CE ignores them all.
#pragma once

#include "win32/kernel.h"

namespace platform::kernel {

// Security attributes for CreateFileW: a file that the call creates may be read and written
// by its owner alone (host permissions 0600, whatever the process's umask). A file that is
// there already keeps its permissions. The descriptor is the kernel's own: only its address
// is looked at.
SECURITY_ATTRIBUTES OwnerOnlyAccess();

}  // namespace platform::kernel
