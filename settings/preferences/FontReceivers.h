// Where the font page hands a font the user has just chosen, so that the windows that draw
// in it change at once. An empty receiver is skipped.
#pragma once

#include <functional>

#include "FontDescription.h"

namespace nuv {

struct FontReceivers {
    std::function<void(const FontDescription&)> contactList;
    std::function<void(const FontDescription&)> conversations;
};

}  // namespace nuv
