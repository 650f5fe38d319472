/*
 * Runs the program from entry to exit: creates the process objects, then StartUp loads settings
 * and localization, configures the protocol, contact list and chat from them and makes the main
 * window with its font, tray icon and smileys; the message loop runs until quit, and ShutDown
 * writes the protocol preferences back into the settings and saves them. A second start only
 * brings the running copy forward.
 */
#include "WinMain.h"

#include <memory>

#include "AppGlobals.h"
#include "CLocalizationManager.h"
#include "MainWindow.h"
#include "ProcessObjects.h"
#include "ProgramFont.h"
#include "ResourceIds.h"
#include "SettingsCatalogue.h"
#include "SettingsFile.h"
#include "SettingsSections.h"
#include "SimulatedNetwork.h"
#include "SmileyTable.h"
#include "StringIds.h"
#include "TrayIcon.h"

namespace {

constexpr int kMaxResourceText = 100;
constexpr DWORD kListViewAndDateClasses = 0x101;  // ICC_LISTVIEW_CLASSES | ICC_DATE_CLASSES

bool InitialiseCommonControls() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = kListViewAndDateClasses;
    return InitCommonControlsEx(&controls) != FALSE;
}

void ConfigureProtocol(nuv::ProcessObjects& objects) {
    const CTLVCol preferences = GetProtocolPreferences(objects.protocol.GetProtocolID());
    objects.protocol.SetPreferences(preferences);
}

void ConfigureContactList(nuv::ProcessObjects& objects) {
    objects.contactList.SetHideOffline(static_cast<int>(ReadHideOffline()));
    objects.contactList.SetShowGroups(static_cast<int>(ReadShowGroups()));
    objects.contactList.SetFont(ReadContactListFont());
}

void ConfigureChat(nuv::ProcessObjects& objects) {
    objects.chat.SetChatFont(ReadChatFont());
}

// The steps before the run loop; false ends the program at once with exit code 0.
bool StartUp(nuv::ProcessObjects& objects, HINSTANCE instance, int showCommand) {
    // AddTrayIcon below loads its icon through this.
    nuv::Globals().instance = instance;
    if (!InitialiseCommonControls()) {
        return false;
    }
    SHInitExtraControls();

    // Both strings are cut to 99 characters plus the terminator; the same pair finds an already
    // running copy and names the new window.
    WCHAR title[kMaxResourceText] = {};
    WCHAR className[kMaxResourceText] = {};
    LoadStringW(instance, nuv::kMainWindowTitleString, title, kMaxResourceText);
    LoadStringW(instance, nuv::kMainWindowClassString, className, kMaxResourceText);
    // A second start hands over to the running copy.
    if (HWND running = FindWindowW(className, title)) {
        SetForegroundWindow(nuv::WithOwnedWindows(running));
        return false;
    }

    // Settings come before localization and the Configure steps, all of which read them.
    LoadSettings();
    CLocalizationManager::Init(ReadLanguage());
    ConfigureProtocol(objects);
    ConfigureContactList(objects);
    ConfigureChat(objects);

    if (!nuv::RegisterMainWindowClass(instance, className)) {
        return false;
    }
    HWND window =
        CreateWindowExW(0, className, title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        return false;
    }
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    // Font, tray icon and smiley table follow the window; the tray icon needs it as owner.
    nuv::InstallProgramFont();
    nuv::AddTrayIcon(window);
    nuv::LoadSmileyTable();
    // Once: the damaged file is kept aside, so the next start finds none.
    if (SettingsFileFailedToLoad()) {
        const CString text = CLocalizationManager::GetString(nuv::kSettingsNotReadText) +
                             DamagedSettingsKeptAs() +
                             CLocalizationManager::GetString(nuv::kSettingsNotReadTextEnd);
        MessageBoxW(window, text, CLocalizationManager::GetString(nuv::kSettingsNotReadCaption),
                    MB_OK | MB_ICONEXCLAMATION);
    }
    return true;
}

int RunMessageLoop() {
    MSG message{};
    // Stops at WM_QUIT (0) and at an error (-1).
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // After WM_QUIT this is the code passed to PostQuitMessage.
    return static_cast<int>(message.wParam);
}

void ShutDown(nuv::ProcessObjects& objects) {
    // Writes the protocol's current preferences into the settings before they are saved.
    PutProtocolPreferences(objects.protocol.GetProtocolID(), objects.protocol.GetPreferences());
    SaveSettings();
    CLocalizationManager::Release();
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    nuv::ResetGlobals();
    // Before the protocol object is made: accounts without a server use the demo network.
    protocol::UseAsDemoNetwork();
    // Destroyed on return from WinMain, after ShutDown; an early return from StartUp destroys it
    // without ShutDown, so nothing is saved then.
    nuv::ProcessObjects objects;
    objects.messageLoop.Attach();
    if (!StartUp(objects, instance, showCommand)) {
        return 0;
    }
    const int quitCode = RunMessageLoop();
    ShutDown(objects);
    return quitCode;
}
