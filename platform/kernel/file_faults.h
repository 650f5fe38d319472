// The file calls' side of the file-fault test hook (platform/testing/file_faults.h).
#pragma once

#include "platform/testing/file_faults.h"

namespace platform::file_faults {

enum class Outcome { Proceed, Fail, ShortWrite };
// Called by the file calls once per counted operation.
Outcome Next(bool isWrite);

}  // namespace platform::file_faults
