#include "screen/screen.h"

namespace platform::screen {

// Nobody watches a headless screen: it keeps whole frames, for the tests that read them.
void HeadlessScreen::Present(const gdi::Surface& frame, const RECT&) {
    lastFrame_ = frame;
}

// Nothing to wait for: a headless run is driven by a script or a test.
bool HeadlessScreen::WaitInput(InputEvent&, int) {
    return false;
}

}  // namespace platform::screen
