// The preference pages that each show one or two plain settings: smileys, history, sound,
// language and sending. Each page names its template, the localised texts it sets, how it
// shows the stored values and how it stores what the user chose.
#pragma once

#include <vector>

#include "win32/types.h"

namespace nuv {

struct ControlText {
    WORD control;
    UINT text;
};

struct SettingPage {
    UINT dialog;
    UINT title;
    std::vector<ControlText> texts;
    void (*load)(HWND page);
    // Stores through the setters; the save result of the first write that failed, else
    // the settings file's "done".
    int (*store)(HWND page);
    // A control's WM_COMMAND while the page is open; may be null.
    void (*command)(HWND page, WPARAM wParam);
};

// The page that list command `command` opens, or null when it is not one of these pages.
const SettingPage* FindSettingPage(UINT command);

}  // namespace nuv
