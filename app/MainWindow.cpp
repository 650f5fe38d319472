/*
 * Runs the main window. WM_CREATE records the window, creates the status toolbar with the
 * protocol's button, and fills the rest of the client area with the contact list, which holds the
 * focus. Size changes resize the list below the toolbar, and every move puts the toolbar back.
 * Commands either open conversations from the list or the unread queue, or toggle list options and
 * open dialogs. Private messages rebuild the menu bar, clear unread marks, handle a failed
 * connection and raise the window from the tray icon. The timer runs the update check, and the
 * popup-opening message lets the main menu list open conversations.
 */
#include "MainWindow.h"

#include "AboutBox.h"
#include "AppGlobals.h"
#include "CCLItem.h"
#include "CHistoryDlg.h"
#include "CHistorySearchDlg.h"
#include "CLocalizationManager.h"
#include "CommandIds.h"
#include "MenuBar.h"
#include "MenuCommands.h"
#include "OpenConversation.h"
#include "PreferencesCommand.h"
#include "ProcessObjects.h"
#include "ProgramFont.h"
#include "ProgramMessages.h"
#include "ResourceIds.h"
#include "SettingsCatalogue.h"
#include "StringIds.h"
#include "TrayIcon.h"
#include "UpdateCheck.h"
#include "win32/windows.h"

namespace nuv {

namespace {

constexpr DWORD kActivationInfoSize = 12;

void OnCreate(HWND window) {
    AppGlobals& globals = Globals();
    ProcessObjects& objects = Objects();
    // Reset and sized here, before WM_ACTIVATE and WM_SETTINGCHANGE hand it to the shell.
    globals.activationInfo = SHACTIVATEINFO{};
    globals.activationInfo.cbSize = kActivationInfoSize;

    RECT client{};
    GetClientRect(window, &client);
    objects.statusToolbar.Create(window);
    // The protocol button is added now so that the toolbar's height below is final.
    objects.statusToolbar.AddProtocol(&objects.protocol);
    RECT toolbar{};
    GetWindowRect(objects.statusToolbar.GetWindow(), &toolbar);
    // The list starts below the toolbar: with a 24-pixel toolbar, a client area that starts at 0
    // gives the list a top of 24.
    client.top += toolbar.bottom - toolbar.top;

    // The list calls RebuildMenuBar when it needs a new menu bar.
    objects.contactList.SetMenuBarRebuilder(RebuildMenuBar);
    // Not connected yet: the login replaces the hint with the list.
    objects.contactList.SetEmptyListHint(CLocalizationManager::GetString(kNotConnectedHint));
    objects.contactList.Create(WS_VISIBLE | WS_TABSTOP, client, window);
    SetFocus(objects.contactList.GetWindow());

    objects.appContext.instance = globals.instance;
    objects.appContext.mainWindow = window;
    // WM_SETFOCUS passes the focus to this window, and the login failure box uses it as owner.
    objects.appContext.focusWindow = objects.contactList.GetWindow();
}

void OnDestroy(HWND window) {
    DeleteTrayIcon(window);
    RemoveProgramFont();
    if (HWND menuBar = Globals().menuBarHandle) {
        DestroyWindow(menuBar);
    }
    // Ends the message loop.
    PostQuitMessage(0);
}

void OnWindowPosChanged(const WINDOWPOS& position) {
    ProcessObjects& objects = Objects();
    // Resizing happens only when the size changed, and the list loses the toolbar's height: cy 268
    // and a 24-pixel toolbar give a list 244 high.
    if ((position.flags & SWP_NOSIZE) == 0) {
        RECT toolbar{};
        GetWindowRect(objects.statusToolbar.GetWindow(), &toolbar);
        SetWindowPos(objects.contactList.GetWindow(), nullptr, 0, 0, position.cx,
                     position.cy - (toolbar.bottom - toolbar.top),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Runs on every position change, moves included.
    objects.statusToolbar.Replace();
}

// The user opens `contact`'s conversation to read it, from the contact list or the unread
// button: it leaves the unread queue first.
void OpenToRead(HWND window, CCLItem* contact) {
    // A null contact comes from an empty queue or from a selected row that is not a CCLItem;
    // neither opens anything.
    if (contact == nullptr || contact->GetProtocol() == nullptr) {
        return;
    }
    Objects().statusToolbar.RemoveUnread(contact);
    OpenConversationWith(window, contact);
    // Rebuilt after opening, so the menu bar matches the new state.
    SendMessageW(window, MSG_REBUILD_MENUBAR, 0, 0);
}

// The conversation window shows `contact`: its unread mark in the list goes, and when the
// user chose it in the window's strip it leaves the unread queue too.
void OnConversationShown(CCLItem* contact, LPARAM how) {
    ProcessObjects& objects = Objects();
    objects.contactList.MessagesRead(contact);
    // Other ways of showing the conversation clear only the list mark and leave the contact
    // queued.
    if (how == kChosenInStrip) {
        objects.statusToolbar.RemoveUnread(contact);
    }
}

void ShowSelectedHistory(HWND window) {
    auto* contact = dynamic_cast<CCLItem*>(Objects().contactList.GetSelectedItem());
    ShowContactHistory(window, contact);
}

void ToggleShowGroups() {
    CContactListCtrl& control = Objects().contactList;
    // Any nonzero value turns the option off and zero turns it on; the setting is written before
    // the control changes.
    const int show = control.GetShowGroups() != 0 ? 0 : 1;
    WriteShowGroups(show);
    control.SetShowGroups(show);
}

void ToggleHideOffline() {
    CContactListCtrl& control = Objects().contactList;
    const int hide = control.GetHideOffline() != 0 ? 0 : 1;
    WriteHideOffline(hide);
    control.SetHideOffline(hide);
}

void ConfirmExit(HWND window) {
    if (MessageBoxW(window, CLocalizationManager::GetString(kExitQuestionText),
                    CLocalizationManager::GetString(kExitQuestionCaption), MB_YESNO) != IDYES) {
        // Any answer but Yes keeps the program running.
        return;
    }
    // The toolbar window is destroyed before WM_CLOSE starts closing the main window.
    Objects().statusToolbar.DestroyToolbarWindow();
    SendMessageW(window, WM_CLOSE, 0, 0);
}

void OnCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    // Range commands are handled first and still passed to DefWindowProcW.
    if (HandleRangeCommand(window, wParam)) {
        DefWindowProcW(window, WM_COMMAND, wParam, lParam);
        return;
    }
    switch (LOWORD(wParam)) {
        case kUnreadCommand:
            OpenToRead(window, Objects().statusToolbar.FirstUnread());
            break;
        case kOpenSelectedContactCommand:
            OpenToRead(window, dynamic_cast<CCLItem*>(Objects().contactList.GetSelectedItem()));
            break;
        case kContactHistoryCommand:
            ShowSelectedHistory(window);
            break;
        case kShowGroupsCommand:
            ToggleShowGroups();
            break;
        case kHideOfflineCommand:
            ToggleHideOffline();
            break;
        case kExitCommand:
            ConfirmExit(window);
            break;
        case kSearchAllHistoriesCommand:
            SearchAllHistories(window, Objects().protocol.GetOwnLabel());
            break;
        case kSettingsCommand:
            ShowPreferences(window);
            break;
        case kAboutCommand:
            ShowAboutBox(window);
            break;
        default:
            DefWindowProcW(window, WM_COMMAND, wParam, lParam);
            break;
    }
}

void OnConnectionEvent(HWND window, WPARAM code) {
    // Only kConnectionFailed is handled: the protocol logs off, then the user is told.
    if (code != protocol::kConnectionFailed) {
        return;
    }
    Objects().protocol.Logoff();
    MessageBoxW(window, u"Connection to internet was failed!", u"Error",
                MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

HWND WithOwnedWindows(HWND window) {
    return reinterpret_cast<HWND>(reinterpret_cast<UINT_PTR>(window) | 1);
}

bool RegisterMainWindowClass(HINSTANCE instance, LPCWSTR className) {
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kProgramIcon));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = className;
    return RegisterClassW(&windowClass) != 0;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    AppGlobals& globals = Globals();
    switch (message) {
        case WM_CREATE:
            // Recorded before OnCreate, so the handle is valid while creation runs.
            globals.mainWindow = window;
            OnCreate(window);
            return 0;
        case WM_DESTROY:
            OnDestroy(window);
            return 0;
        case WM_ACTIVATE:
            SHHandleWMActivate(window, wParam, lParam, &globals.activationInfo, 0);
            return 0;
        case WM_SETFOCUS:
            SetFocus(Objects().appContext.focusWindow);
            return 0;
        case WM_SETTINGCHANGE:
            SHHandleWMSettingChange(window, wParam, lParam, &globals.activationInfo);
            return 0;
        case WM_WINDOWPOSCHANGED:
            OnWindowPosChanged(*reinterpret_cast<const WINDOWPOS*>(lParam));
            return 0;
        case WM_TIMER:
            // The timer is killed first, so each timer leads to one update check.
            KillTimer(window, globals.updateTimerId);
            RunUpdateCheck(window);
            return 0;
        case WM_COMMAND:
            OnCommand(window, wParam, lParam);
            return 0;
        case WM_INITMENUPOPUP:
            // Every popup opening arrives here; ListConversationsOnOpening ignores every popup but
            // the main one.
            ListConversationsOnOpening(reinterpret_cast<HMENU>(wParam));
            return 0;
        case MSG_REBUILD_MENUBAR: {
            CContactListCtrl& control = Objects().contactList;
            RebuildMenuBar(control, window, control.GetSelectedItem());
            return 0;
        }
        case MSG_CONVERSATION_SHOWN:
            // wParam carries the contact and lParam tells how it was shown.
            OnConversationShown(reinterpret_cast<CCLItem*>(wParam), lParam);
            return 0;
        case MSG_CONNECTION_EVENT:
            OnConnectionEvent(window, wParam);
            return 0;
        case MSG_TRAY_ICON:
            // The tray notification's lParam holds the mouse message; only a left button press
            // raises the window.
            if (static_cast<UINT>(lParam) == WM_LBUTTONDOWN) {
                SetForegroundWindow(WithOwnedWindows(window));
            }
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace nuv
