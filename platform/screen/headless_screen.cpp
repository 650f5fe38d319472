#include "screen/screen.h"

namespace platform::screen {

void HeadlessScreen::Present(const gdi::Surface& frame) {
    lastFrame_ = frame;
}

// Nothing to wait for: a headless run is driven by a script or a test.
bool HeadlessScreen::WaitInput(InputEvent&, int) {
    return false;
}

}  // namespace platform::screen
