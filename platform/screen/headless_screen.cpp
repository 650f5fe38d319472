#include "screen/screen.h"

namespace platform::screen {

// Nobody watches a headless screen: whole frames are kept only for those who read them back.
void HeadlessScreen::Present(const gdi::Surface& frame, const RECT&) {
    if (frames_ == Frames::Kept) {
        lastFrame_ = frame;
    }
}

// Nothing to wait for: a headless run is driven by a script or a test.
bool HeadlessScreen::WaitInput(InputEvent&, int) {
    return false;
}

}  // namespace platform::screen
