// What a second start on a device root does when another process holds the root: bring
// that copy's main window (with its owned windows) to the front, without touching the
// device.
#pragma once

namespace platform::runtime {

// Waits a little for a copy that is still starting to show its main window. False when the
// running copy could not be reached.
bool BringRunningCopyForward();

}  // namespace platform::runtime
