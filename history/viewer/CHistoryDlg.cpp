/*
 * Shows one contact's stored history in a modal dialog made of a full-screen list and a soft-key
 * bar of find, export and remove tools. Show and ShowFound set the contact and own label, and
 * ShowFound also sets a query and a message to open at. Run then starts the dialog and passes this
 * object in through WM_INITDIALOG. OnInitDialog stores the pointer for later messages and fills
 * the list from the history bytes. OnActivate rebuilds the bar each time the dialog is activated
 * and removes it when the dialog is deactivated or destroyed.
 */
#include "CHistoryDlg.h"

#include <memory>
#include <utility>

#include "CItemInterface.h"
#include "CLocalizationManager.h"
#include "CREDAzezovev.h"
#include "CommandIds.h"
#include "FullScreenList.h"
#include "HistoryMessages.h"
#include "HistoryOfContact.h"
#include "ResourceIds.h"
#include "SoftKeyBar.h"
#include "StringIds.h"
#include "win32/windows.h"

namespace {

constexpr UINT kListId = 12345;
// The end code Run returns when OnCommand gets a command that LeavesFullScreenList accepts.
constexpr INT_PTR kClosedByBack = 2;
// The frame count and the milliseconds per frame of the wait cursor shown while the list is built.
constexpr int kWaitFrames = 8;
constexpr int kWaitFrameMs = 125;
constexpr int kToolsPosition = 1;  // of the tools popup in the bar's menu

struct ItemText {
    UINT command;
    UINT text;
};
// Pairs each tool command with its string id. OnActivate sets every item's text from this table
// each time it makes the bar.
constexpr ItemText kToolTexts[] = {
    {nuv::kFindCommand, nuv::kFindText},
    {nuv::kFindOlderCommand, nuv::kFindOlderText},
    {nuv::kFindNewerCommand, nuv::kFindNewerText},
    {nuv::kExportHistoryCommand, nuv::kExportHistoryText},
    {nuv::kExportAllHistoriesCommand, nuv::kExportAllHistoriesText},
    {nuv::kRemoveHistoryCommand, nuv::kRemoveHistoryText},
};

}  // namespace

INT_PTR CHistoryDlg::Show(HWND parent, CCLItem* contact, CString ownLabel) {
    contact_ = HistoryContactOf(contact);
    ownLabel_ = std::move(ownLabel);
    return Run(parent);
}

INT_PTR CHistoryDlg::ShowFound(HWND parent, HistoryContact contact, CString ownLabel,
                               const HistoryQuery& query, int message) {
    contact_ = std::move(contact);
    ownLabel_ = std::move(ownLabel);
    query_.emplace(query);
    // OnInitDialog shows this message only when it is not negative and query_ is set.
    openAt_ = message;
    return Run(parent);
}

INT_PTR CHistoryDlg::Run(HWND parent) {
    // Blocks until EndDialog is called. This object goes in as the init parameter, so DialogProc
    // can reach it before DWL_USER is set.
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nuv::kChatDialog), parent,
                           DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CHistoryDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // WM_INITDIALOG is the only message whose lParam carries the object. Returning TRUE lets
        // the system set the default focus.
        reinterpret_cast<CHistoryDlg*>(lParam)->OnInitDialog(dialog);
        return TRUE;
    }
    auto* self = reinterpret_cast<CHistoryDlg*>(GetWindowLongW(dialog, DWL_USER));
    // A message that arrives before the pointer is stored finds none and gets default handling.
    if (self == nullptr) {
        return FALSE;
    }
    switch (message) {
        case WM_ACTIVATE:
            self->OnActivate(LOWORD(wParam) != WA_INACTIVE);
            return FALSE;
        case WM_COMMAND:
            self->OnCommand(LOWORD(wParam));
            return FALSE;
        case WM_HOTKEY:
            PassBackKey(message, wParam, lParam);
            return FALSE;
        case WM_DESTROY:
            // Destroy goes through OnActivate(false), which destroys the bar so it does not
            // outlive the dialog.
            self->OnActivate(false);
            return FALSE;
        default:
            return FALSE;
    }
}

void CHistoryDlg::OnCommand(UINT command) {
    switch (command) {
        case nuv::kFindCommand:
            OnFind();
            break;
        case nuv::kFindOlderCommand:
            OnFindOlder();
            break;
        case nuv::kFindNewerCommand:
            OnFindNewer();
            break;
        case nuv::kExportHistoryCommand:
            OnExport();
            break;
        case nuv::kExportAllHistoriesCommand:
            OnExportAll();
            break;
        case nuv::kRemoveHistoryCommand:
            OnRemove();
            break;
        default:
            // Any other command is checked against the bar, and a command that leaves ends the
            // dialog with kClosedByBack.
            if (LeavesFullScreenList(command, menuBar_)) {
                EndDialog(dialog_, kClosedByBack);
            }
            break;
    }
}

void CHistoryDlg::OnInitDialog(HWND dialog) {
    // The pointer must be stored first so that messages routed through DialogProc find the object.
    SetWindowLongW(dialog, DWL_USER, reinterpret_cast<LONG_PTR>(this));
    dialog_ = dialog;
    // The wait cursor stays up while the list is built and filled, and the previous cursor is
    // restored at the end.
    const HCURSOR previous =
        SetCursor(LoadAnimatedCursor(nullptr, nuv::kWaitCursor, kWaitFrames, kWaitFrameMs));
    CreateFullScreenList(dialog, list_, kListId);
    FillList();
    // The list is scrolled to the bottom first, and any found message is shown after that.
    list_.ScrollToBottom(1);
    if (openAt_ >= 0 && query_) {
        ShowMatch(openAt_, nuv::kNotFoundText);
    }
    SetCursor(previous);
}

// The list makes each message from the file's bytes when it shows it, so that a long
// history opens at once; a file that cannot be read leaves the list empty.
void CHistoryDlg::FillList() {
    // The bytes are read into a buffer shared between the dialog and the HistoryMessages source,
    // so the list can read them for as long as either holds them.
    auto history = std::make_shared<HistoryBytes>();
    ReadHistoryBytes(contact_, *history);
    history_ = std::move(history);
    messages_ = std::make_shared<HistoryMessages>(history_, contact_.displayName, ownLabel_,
                                                  HistoryLineFont());
    list_.AddItemSource(messages_);
}

void CHistoryDlg::OnActivate(bool active) {
    // Any old bar is destroyed first, so each activation leaves exactly one bar and deactivation
    // leaves none.
    if (menuBar_ != nullptr) {
        DestroyWindow(menuBar_);
        menuBar_ = nullptr;
    }
    if (!active) {
        return;
    }
    menuBar_ = nuv::CreateSoftKeyBar(dialog_, nuv::kHistoryMenuBar);
    // If the bar cannot be made, no texts are set.
    if (menuBar_ == nullptr) {
        return;
    }
    nuv::SetSoftKeyText(menuBar_, nuv::kBackCommand,
                        CLocalizationManager::GetString(nuv::kBackText));
    nuv::SetSoftKeyText(menuBar_, nuv::kHistoryToolsSoftKey,
                        CLocalizationManager::GetString(nuv::kHistoryToolsText));
    HMENU tools = nuv::PopupOfSoftKey(menuBar_, nuv::kHistoryToolsSoftKey, kToolsPosition);
    for (const ItemText& item : kToolTexts) {
        nuv::SetMenuItemText(tools, item.command, CLocalizationManager::GetString(item.text));
    }
    nuv::KeepBackKey(menuBar_);
}

void ShowContactHistory(HWND parent, CCLItem* contact) {
    // Nothing is shown for a null contact or for one without a protocol, because the own label
    // comes from the protocol.
    if (contact == nullptr || contact->GetProtocol() == nullptr) {
        return;
    }
    // The viewer lives on the stack. Show returns only when the dialog ends, so the pointer it
    // passed stays valid the whole time.
    CHistoryDlg viewer;
    viewer.Show(parent, contact, contact->GetProtocol()->GetOwnLabel());
}
