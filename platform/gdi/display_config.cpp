/*
 * Keeps one DisplayConfig for the process, made on first use and handed out by reference.
 */
#include "platform/surface.h"

namespace platform::gdi {

DisplayConfig& Display() {
    static DisplayConfig display;
    return display;
}

}  // namespace platform::gdi
