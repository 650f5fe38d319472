// Test hook that makes a coming mutating file operation fail, so that tests can check
// that no stored data is lost when a write goes wrong. Counted operations: create for
// writing, WriteFile, SetEndOfFile, MoveFileW/MoveFileExW, ReplaceFileW and DeleteFileW.
#pragma once

namespace platform::file_faults {

enum class Mode {
    Fail,        // the operation fails and changes nothing
    ShortWrite,  // a WriteFile writes only the first half of its bytes and reports that
                 // count; any other operation fails as with Fail
    Stop,        // this operation and every later one fail until Reset, as if the process
                 // had been killed there: nothing a program does afterwards reaches the disk
};

// The next `okOps` counted operations succeed, the one after them is hit once; later
// operations succeed again (except with Stop).
void FailAfter(int okOps, Mode mode);
void Reset();

}  // namespace platform::file_faults
