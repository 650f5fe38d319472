// The open list of a drop-down combo box: a popup under (or above) the box, used by tap
// and keys, tracked in a nested message loop until a pick or a dismissal.
#pragma once

#include <optional>

#include "dialog/combo_model.h"

namespace platform::dialog {

inline constexpr char16_t kComboListClass[] = u"ComboLBox";

struct ComboListRequest {
    HWND combo = nullptr;
    const ComboModel* model = nullptr;
    HFONT font = nullptr;
    RECT comboOnScreen{};
    int listHeight = 0;  // room the box's template gave its list, in pixels
};

// The picked item's index, or nullopt when the list was dismissed.
std::optional<int> TrackComboList(const ComboListRequest& request);
// True while a drop-down list is open (it takes the keys, Back included).
bool ComboListOpen();

}  // namespace platform::dialog
