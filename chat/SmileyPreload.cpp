// The preload thread: every picture of the table is loaded and rendered once, with a short
// pause before each render and after each picture so the user-interface thread keeps the
// processor for the start-up screens.
#include "CGIFImage.h"
#include "SmileyTable.h"
#include "win32/kernel.h"

namespace nuv {

namespace {

constexpr DWORD kPreloadPauseMs = 10;

}  // namespace

bool SmileyTable::PausePreload() const {
    return WaitForSingleObject(stopPreload_, kPreloadPauseMs) == WAIT_OBJECT_0;
}

void SmileyTable::Preload() {
    for (const SmileyEntry& entry : entries_) {
        CGIFImage image;
        if (image.Load(entry.file) != 0) {
            if (PausePreload()) {
                return;
            }
            image.FullRender();
        }
        if (PausePreload()) {
            return;
        }
    }
    preloadedAll_ = true;
}

}  // namespace nuv
