/*
 * Registers the four standard control classes once per process; the first call's result is kept,
 * and registration stops at the first failure.
 */
#include "dialog/standard_controls.h"

namespace platform::dialog {

bool RegisterStandardControls() {
    static const bool registered = RegisterButtonClass() && RegisterStaticClass() &&
                                   RegisterEditClass() && RegisterComboBoxClass();
    return registered;
}

}  // namespace platform::dialog
