// The buttons of a toolbar and what TB_ messages read and change of them. The soft-key
// menu bar keeps its buttons in the same form.
#pragma once

#include <string>
#include <vector>

#include "win32/commctrl.h"

namespace platform::commctrl {

struct ToolbarButton {
    int image = I_IMAGENONE;
    int command = 0;
    BYTE state = TBSTATE_ENABLED;
    BYTE style = TBSTYLE_BUTTON;
    DWORD_PTR data = 0;
    std::u16string text;

    bool Enabled() const { return state & TBSTATE_ENABLED; }
    bool Hidden() const { return state & TBSTATE_HIDDEN; }

    bool operator==(const ToolbarButton&) const = default;
};

class ToolbarButtons {
  public:
    // The records are `structSize` bytes apart (sizeof(TBBUTTON), or 20 on the device,
    // whose records are laid out as sizeof(TBBUTTON) here). False on a bad size.
    bool Insert(int index, LPCTBBUTTON buttons, int count, UINT structSize);
    bool Delete(int index);
    int Count() const { return static_cast<int>(buttons_.size()); }
    int IndexOfCommand(int command) const;  // -1 if none
    ToolbarButton* At(int index);
    const ToolbarButton* At(int index) const;
    void Add(ToolbarButton button) { buttons_.push_back(std::move(button)); }

    // TB_GETBUTTONINFO / TB_SETBUTTONINFO by command id: the button's index, or -1.
    int GetInfo(int command, TBBUTTONINFOW& info) const;
    int SetInfo(int command, const TBBUTTONINFOW& info);

    bool operator==(const ToolbarButtons&) const = default;

  private:
    std::vector<ToolbarButton> buttons_;
};

bool ValidButtonInfoSize(UINT size);

}  // namespace platform::commctrl
