// The control's starting display options as the settings catalogue holds them.
#pragma once

#include "FontDescription.h"

namespace nuv {

// Any nonzero setting switches a mode on; the control keeps 0 or 1.
constexpr int AsFlag(unsigned value) {
    return value != 0 ? 1 : 0;
}

struct ContactListOptions {
    int showGroups = 1;
    int hideOffline = 0;
    FontDescription font;
};

ContactListOptions ReadContactListOptions();

}  // namespace nuv
