#include "dialog/standard_controls.h"

namespace platform::dialog {

bool RegisterStandardControls() {
    static const bool registered =
        RegisterButtonClass() && RegisterStaticClass() && RegisterComboBoxClass();
    return registered;
}

}  // namespace platform::dialog
