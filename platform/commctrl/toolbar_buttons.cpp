/*
 * Keeps a toolbar's buttons in an ordered vector and converts between them and the TBBUTTON and
 * TBBUTTONINFOW records that TB_ messages carry. Insert copies records in, while GetInfo and
 * SetInfo find a button by command id through IndexOfCommand and then At, and copy only the fields
 * the info mask names. At does the bounds checking: an index out of range yields nullptr, and so
 * does the -1 that IndexOfCommand returns for an unknown command. Callers treat that nullptr as
 * failure. Several buttons may share a command id; lookup by command finds the first one.
 */
#include "toolbar_buttons.h"

#include <algorithm>

namespace platform::commctrl {

namespace {

// An iString below 0x10000 is a string index into bitmaps' text, which we do not keep.
std::u16string TextOf(INT_PTR string) {
    // Gives empty text for -1 and for any value whose bits above the low 16 are all zero. Any
    // other value is read as a null-terminated UTF-16 string and copied.
    if (string == -1 || (static_cast<UINT_PTR>(string) >> 16) == 0) {
        return {};
    }
    return reinterpret_cast<LPCWSTR>(string);
}

}  // namespace

// Accepts the host record size or the device one, so info from either layout is taken.
bool ValidButtonInfoSize(UINT size) {
    return size == sizeof(TBBUTTONINFOW) || size == kDeviceTbButtonInfoSize;
}

bool ToolbarButtons::Insert(int index, LPCTBBUTTON buttons, int count, UINT structSize) {
    if (buttons == nullptr || count < 0 ||
        (structSize != sizeof(TBBUTTON) && structSize != kDeviceTbButtonSize)) {
        return false;
    }
    // An index out of range appends. For example, index -1 or 7 on three buttons both insert at
    // position 3.
    if (index < 0 || index > Count()) {
        index = Count();
    }
    for (int i = 0; i < count; ++i) {
        const TBBUTTON& source = buttons[i];
        ToolbarButton button;
        button.image = source.iBitmap;
        button.command = source.idCommand;
        button.state = source.fsState;
        button.style = source.fsStyle;
        button.data = source.dwData;
        button.text = TextOf(source.iString);
        // Each record goes in at index + i, so the records keep their order. For example, two
        // records inserted at 1 into [A, B] give [A, r0, r1, B]. A count of 0 inserts nothing and
        // still returns true.
        buttons_.insert(buttons_.begin() + index + i, std::move(button));
    }
    return true;
}

bool ToolbarButtons::Delete(int index) {
    if (index < 0 || index >= Count()) {
        return false;
    }
    buttons_.erase(buttons_.begin() + index);
    return true;
}

int ToolbarButtons::IndexOfCommand(int command) const {
    auto it = std::find_if(buttons_.begin(), buttons_.end(),
                           [command](const ToolbarButton& b) { return b.command == command; });
    return it == buttons_.end() ? -1 : static_cast<int>(it - buttons_.begin());
}

ToolbarButton* ToolbarButtons::At(int index) {
    return index >= 0 && index < Count() ? &buttons_[static_cast<std::size_t>(index)] : nullptr;
}

const ToolbarButton* ToolbarButtons::At(int index) const {
    return index >= 0 && index < Count() ? &buttons_[static_cast<std::size_t>(index)] : nullptr;
}

int ToolbarButtons::GetInfo(int command, TBBUTTONINFOW& info) const {
    const int index = IndexOfCommand(command);
    const ToolbarButton* button = At(index);
    // An unknown command makes index -1 and button nullptr, so one test covers both the missing
    // button and the bad cbSize.
    if (button == nullptr || !ValidButtonInfoSize(info.cbSize)) {
        return -1;
    }
    if (info.dwMask & TBIF_IMAGE) {
        info.iImage = button->image;
    }
    if (info.dwMask & TBIF_STATE) {
        info.fsState = button->state;
    }
    if (info.dwMask & TBIF_STYLE) {
        info.fsStyle = button->style;
    }
    if (info.dwMask & TBIF_LPARAM) {
        info.lParam = button->data;
    }
    if (info.dwMask & TBIF_COMMAND) {
        info.idCommand = button->command;
    }
    if ((info.dwMask & TBIF_TEXT) && info.pszText != nullptr && info.cchText > 0) {
        // Copies at most cchText - 1 characters and then writes the terminator. For example,
        // "Open" with cchText 3 gives "Op" and a 0.
        const std::size_t count =
            std::min<std::size_t>(button->text.size(), static_cast<std::size_t>(info.cchText) - 1);
        button->text.copy(info.pszText, count);
        info.pszText[count] = 0;
    }
    return index;
}

int ToolbarButtons::SetInfo(int command, const TBBUTTONINFOW& info) {
    const int index = IndexOfCommand(command);
    ToolbarButton* button = At(index);
    if (button == nullptr || !ValidButtonInfoSize(info.cbSize)) {
        return -1;
    }
    if (info.dwMask & TBIF_IMAGE) {
        button->image = info.iImage;
    }
    if (info.dwMask & TBIF_STATE) {
        button->state = info.fsState;
    }
    if (info.dwMask & TBIF_STYLE) {
        button->style = info.fsStyle;
    }
    if (info.dwMask & TBIF_LPARAM) {
        button->data = info.lParam;
    }
    if (info.dwMask & TBIF_COMMAND) {
        button->command = info.idCommand;
    }
    if (info.dwMask & TBIF_TEXT) {
        // A null pszText with TBIF_TEXT clears the text instead of leaving it unchanged.
        button->text = info.pszText != nullptr ? std::u16string(info.pszText) : std::u16string();
    }
    return index;
}

}  // namespace platform::commctrl
