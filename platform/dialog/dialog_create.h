// Creates a dialog window and its controls from a decoded template, then initialises it.
#pragma once

#include "platform/dialog_template.h"

namespace platform::dialog {

// nullptr when a control cannot be created or the dialog procedure destroyed the dialog
// during WM_INITDIALOG.
HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dialog, HWND owner,
                              DLGPROC proc, LPARAM param, bool modal);

// How far a template may be read when no size comes with it (DialogBoxIndirectParamW).
inline constexpr std::size_t kMaxTemplateBytes = 0x10000;

}  // namespace platform::dialog
