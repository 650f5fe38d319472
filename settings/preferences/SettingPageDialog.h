// Runs one of the plain setting pages (SettingPages.h) as a modal full-screen dialog: its
// texts in the chosen language, the stored values shown, OK stores them, Back leaves
// without storing.
#pragma once

#include "SettingPages.h"
#include "win32/types.h"

namespace nuv {

// `menuBar` keeps the page's soft-key bar while the page is active; it is recreated each
// time the page becomes active and destroyed when it goes inactive or closes. Returns 1
// after OK, 2 after Back.
INT_PTR RunSettingPage(const SettingPage& page, HWND owner, HWND& menuBar);

}  // namespace nuv
