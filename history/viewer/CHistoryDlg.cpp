#include "CHistoryDlg.h"

#include <memory>
#include <utility>

#include "CItemInterface.h"
#include "CREDAzezovev.h"
#include "CommandIds.h"
#include "HistoryMessages.h"
#include "HistoryOfContact.h"
#include "ResourceIds.h"
#include "SoftKeyBar.h"
#include "win32/windows.h"

namespace {

constexpr DWORD kFullScreenWithDone = 0x0D;  // SHIDIF_DONEBUTTON | SIZEDLGFULLSCREEN | SIPDOWN
constexpr DWORD kListStyle = 0x50810000;     // child, visible, border, tab stop
constexpr UINT kListId = 12345;
constexpr INT_PTR kClosedByBack = 2;
constexpr int kWaitFrames = 8;
constexpr int kWaitFrameMs = 125;

LOGFONTW LineFont() {
    LOGFONTW font{};
    font.lfHeight = -14;
    font.lfCharSet = 255;
    constexpr char16_t kFace[] = u"Tahoma";
    std::copy(std::begin(kFace), std::end(kFace), font.lfFaceName);
    return font;
}

}  // namespace

INT_PTR CHistoryDlg::Show(HWND parent, CCLItem* contact, CString ownLabel) {
    contact_ = contact;
    ownLabel_ = std::move(ownLabel);
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nuv::kChatDialog), parent,
                           DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CHistoryDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        reinterpret_cast<CHistoryDlg*>(lParam)->OnInitDialog(dialog);
        return TRUE;
    }
    auto* self = reinterpret_cast<CHistoryDlg*>(GetWindowLongW(dialog, DWL_USER));
    if (self == nullptr) {
        return FALSE;
    }
    switch (message) {
        case WM_ACTIVATE:
            self->OnActivate(LOWORD(wParam) != WA_INACTIVE);
            return FALSE;
        case WM_COMMAND:
            // The title bar's OK is the way out only when the Back soft key is missing.
            if (LOWORD(wParam) == nuv::kBackCommand ||
                (LOWORD(wParam) == IDOK && self->menuBar_ == nullptr)) {
                EndDialog(dialog, kClosedByBack);
            }
            return FALSE;
        case WM_HOTKEY:
            if (HIWORD(static_cast<DWORD_PTR>(lParam)) == VK_ESCAPE) {
                SHSendBackToFocusWindow(message, wParam, lParam);
            }
            return FALSE;
        case WM_DESTROY:
            self->OnActivate(false);
            return FALSE;
        default:
            return FALSE;
    }
}

void CHistoryDlg::OnInitDialog(HWND dialog) {
    SetWindowLongW(dialog, DWL_USER, reinterpret_cast<LONG_PTR>(this));
    dialog_ = dialog;
    const HCURSOR previous =
        SetCursor(LoadAnimatedCursor(nullptr, nuv::kWaitCursor, kWaitFrames, kWaitFrameMs));

    SHINITDLGINFO init{};
    init.dwMask = SHIDIM_FLAGS;
    init.hDlg = dialog;
    init.dwFlags = kFullScreenWithDone;
    SHInitDialog(&init);

    RECT client{};
    GetClientRect(dialog, &client);
    list_.Create(kListStyle, client, dialog, kListId);
    FillList();
    list_.ScrollToBottom(1);
    SetCursor(previous);
}

// The list makes each message from the file's bytes when it shows it, so that a long
// history opens at once; a file that cannot be read leaves the list empty.
void CHistoryDlg::FillList() {
    HistoryBytes history;
    ReadHistoryBytes(contact_, history);
    list_.AddItemSource(std::make_shared<HistoryMessages>(
        std::move(history), contact_->GetDisplayName(), ownLabel_, LineFont()));
}

void CHistoryDlg::OnActivate(bool active) {
    if (menuBar_ != nullptr) {
        DestroyWindow(menuBar_);
        menuBar_ = nullptr;
    }
    if (active) {
        menuBar_ = nuv::CreateBackSoftKeyBar(dialog_);
    }
}

void ShowContactHistory(HWND parent, CCLItem* contact) {
    if (contact == nullptr || contact->GetProtocol() == nullptr) {
        return;
    }
    CHistoryDlg viewer;
    viewer.Show(parent, contact, contact->GetProtocol()->GetOwnLabel());
}
