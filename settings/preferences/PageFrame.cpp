/*
 * Helpers that every preference page calls. One loads a dialog template from the program's own
 * resources and runs it modally, and one sets the page full screen. One builds its OK/Back soft
 * keys, one maps raw messages to store, leave or nothing, and one warns after a failed save.
 */
#include "PageFrame.h"

#include "CLocalizationManager.h"
#include "CommandIds.h"
#include "ResourceIds.h"
#include "SettingsFileFormat.h"
#include "SoftKeyBar.h"
#include "StringIds.h"
#include "win32/windows.h"

namespace nuv {

INT_PTR RunPageTemplate(UINT templateId, HWND owner, DLGPROC procedure, LPARAM parameter) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // The template is looked up in the executable's own module, so an unknown id returns -1
    // without running any dialog.
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(templateId), RT_DIALOG);
    if (found == nullptr) {
        return -1;
    }
    const auto* page = static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(instance, found)));
    return DialogBoxIndirectParamW(instance, page, owner, procedure, parameter);
}

void InitPageDialog(HWND page) {
    SHINITDLGINFO init{};
    init.dwMask = SHIDIM_FLAGS;
    init.hDlg = page;
    init.dwFlags = SHIDIF_DONEBUTTON | SHIDIF_SIZEDLG | SHIDIF_SIPDOWN;
    SHInitDialog(&init);
}

HWND CreatePageSoftKeys(HWND page) {
    HWND menuBar = CreateSoftKeyBar(page, kPreferencePageMenuBar);
    if (menuBar == nullptr) {
        return nullptr;
    }
    KeepBackKey(menuBar);
    SetSoftKeyText(menuBar, kPageOkCommand, CLocalizationManager::GetString(kPageOkText));
    SetSoftKeyText(menuBar, kPageBackCommand, CLocalizationManager::GetString(kPageBackText));
    return menuBar;
}

PageAction PageActionOf(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        const UINT command = LOWORD(wParam);
        // IDOK comes from the navigation bar's Done button that InitPageDialog asks for, so it
        // stores just like the OK soft key.
        if (command == IDOK || command == kPageOkCommand) {
            return PageAction::kStore;
        }
        if (command == kPageBackCommand) {
            return PageAction::kLeave;
        }
    } else if (message == WM_HOTKEY && HIWORD(static_cast<DWORD_PTR>(lParam)) == VK_ESCAPE) {
        return PageAction::kLeave;
    }
    return PageAction::kNone;
}

void ReportSaveResult(HWND page, int saveResult) {
    if (saveResult == kSettingsDone) {
        return;
    }
    MessageBoxW(page, CLocalizationManager::GetString(kSettingsNotSavedText),
                CLocalizationManager::GetString(kSettingsNotSavedCaption), MB_OK | MB_ICONWARNING);
}

}  // namespace nuv
