// What the dialog manager keeps for each dialog window beside its DWL_ slots.
#pragma once

#include <vector>

#include "dialog/dialog_units.h"

namespace platform::dialog {

inline constexpr char16_t kDialogClass[] = u"#32770";

struct DialogState {
    HFONT font = nullptr;
    bool ownsFont = false;
    BaseUnits units;
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    HWND lastFocus = nullptr;  // given back the focus when the dialog is activated again
    std::vector<HICON> icons;  // loaded for icon controls, destroyed with the dialog
};

DialogState* FindDialogState(HWND dialog);
DialogState& AddDialogState(HWND dialog);
void RemoveDialogState(HWND dialog);

// Registers the dialog class and the standard control classes once; false on failure.
bool RegisterDialogClasses();

}  // namespace platform::dialog
