// One process per device root. Two copies of a program on one root would write the same
// history and settings files at once; an exclusive lock on a file in the root, held for the
// life of the process, makes the second one stand back before it reads anything.
#pragma once

namespace platform::device {

// Name of the lock file in the root; it holds nothing.
inline constexpr char kLockFileName[] = ".nuv.lock";

enum class RootLock {
    Taken,          // this process holds the root (now or already)
    HeldElsewhere,  // another process holds it
    Failed,         // the lock file cannot be made or is not this user's own
};

// Takes the lock of the current root (SetRoot) for the rest of the process; taking the lock
// of another root later lets go of this one.
RootLock LockRoot();

}  // namespace platform::device
