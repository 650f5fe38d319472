// What every preference page shares: full-screen with the Done button, the OK and Back
// soft keys of kPreferencePageMenuBar with the hardware Back key kept for the page, the
// reading of OK and Back from the page's messages, and the one message box that tells the
// user when the chosen values could not be written to the settings file.
#pragma once

#include "win32/types.h"

namespace nuv {

// Runs dialog template `templateId` of the program's resources as a modal page owned by
// `owner`; -1 when the template is missing.
INT_PTR RunPageTemplate(UINT templateId, HWND owner, DLGPROC procedure, LPARAM parameter);

// Full screen, with the Done (ok) button of the navigation bar.
void InitPageDialog(HWND page);

// The OK/Back soft-key bar over `page`, labelled in the chosen language; null when it
// cannot be made, and the page then goes without soft keys.
HWND CreatePageSoftKeys(HWND page);

enum class PageAction {
    kNone,
    kStore,  // OK soft key or Done button
    kLeave,  // Back soft key or hardware Back key
};
PageAction PageActionOf(UINT message, WPARAM wParam, LPARAM lParam);

// Tells the user once when `saveResult` (a settings save result) is a failure. The values
// stay in effect in memory, and the file keeps what it held.
void ReportSaveResult(HWND page, int saveResult);

}  // namespace nuv
