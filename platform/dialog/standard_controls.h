// The standard controls that dialog templates use: static, button and combo box.
#pragma once

namespace platform::dialog {

// Registers the three classes once; false when one fails.
bool RegisterStandardControls();

bool RegisterButtonClass();
bool RegisterStaticClass();
bool RegisterComboBoxClass();

}  // namespace platform::dialog
