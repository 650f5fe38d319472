// The standard controls that dialog templates use: static, button, edit and combo box.
#pragma once

namespace platform::dialog {

// Registers the classes once; false when one fails.
bool RegisterStandardControls();

bool RegisterButtonClass();
bool RegisterEditClass();
bool RegisterStaticClass();
bool RegisterComboBoxClass();

}  // namespace platform::dialog
