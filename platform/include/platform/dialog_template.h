// Dialog templates: declared as DialogTemplate values, kept as resources in the binary
// device form that DialogBoxIndirectParamW reads (see DLGTEMPLATE in win32/dialog.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "win32/dialog.h"

namespace platform::dialog {

// Class names of the standard controls; templates store them as atoms.
inline constexpr char16_t kButtonClass[] = u"BUTTON";
inline constexpr char16_t kEditClass[] = u"EDIT";
inline constexpr char16_t kStaticClass[] = u"STATIC";
inline constexpr char16_t kListBoxClass[] = u"LISTBOX";
inline constexpr char16_t kScrollBarClass[] = u"SCROLLBAR";
inline constexpr char16_t kComboBoxClass[] = u"COMBOBOX";

struct DialogItemTemplate {
    std::u16string className;
    std::u16string text;
    WORD textResource = 0;  // nonzero: the title is this resource id (an icon of SS_ICON)
    WORD id = 0;
    DWORD style = 0;  // WS_CHILD and WS_VISIBLE are not implied
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
};

struct DialogTemplate {
    DWORD style = 0;  // DS_SETFONT is added when a font face is given
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::u16string title;
    WORD pointSize = 0;
    std::u16string fontFace;
    std::vector<DialogItemTemplate> items;
};

std::vector<BYTE> EncodeDialogTemplate(const DialogTemplate& dialog);
// nullopt when the data is cut short or malformed.
std::optional<DialogTemplate> DecodeDialogTemplate(const BYTE* data, std::size_t size);

}  // namespace platform::dialog
