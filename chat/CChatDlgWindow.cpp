// The conversation window's dialog: creation of its controls, layout, commands and the
// messages it answers.
#include "CCLItem.h"
#include "CChatDlg.h"
#include "CHistoryDlg.h"
#include "ChatIds.h"
#include "CommandIds.h"
#include "ProgramMessages.h"
#include "SettingsCatalogue.h"
#include "SmileyTable.h"
#include "WidgetMetrics.h"
#include "win32/aygshell.h"
#include "win32/dialog.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace nuv {

namespace {

// Written into the shared activation record's cbSize each time a conversation window is set up.
constexpr DWORD kActivationInfoSize = 12;
// The dialog is sized to the full screen, gets a Done button (which arrives as IDOK) and lowers
// the input panel.
constexpr DWORD kFullScreenWithDone = SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN;
constexpr DWORD kInputBoxStyle = 0x50A100C0;
constexpr DWORD kContactStripStyle = 0x54010000;
constexpr DWORD kMessageListStyle = 0x50800000;
constexpr DWORD kSmileyPickerStyle = 0x58810000;
// At 96 dpi; the high-density screen doubles them.
constexpr int kStripHeight = 20;
constexpr int kInputHeight = 40;
// Used by each child placed in OnWindowPosChanged: it keeps its z-order, is not activated and has
// its frame recomputed.
constexpr UINT kLayoutFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER;

// The shell's activation record of the conversation window.
SHACTIVATEINFO& ActivationInfo() {
    // One record serves whichever conversation window is open. OnInitDialog resets it, and the
    // shell's activate and setting-change helpers read and update it.
    static SHACTIVATEINFO info{};
    return info;
}

// Shows the wait cursor until it goes out of scope.
class WaitCursor {
  public:
    // The destructor restores the cursor that was showing before. Copies are deleted so that it is
    // restored only once.
    WaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    HCURSOR previous_;
};

}  // namespace

// WM_INITDIALOG's lParam carries the CChatDlg. It is kept in DWL_USER so that every later message
// finds the same object.
INT_PTR CALLBACK CChatDlg::ChatDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* chat = reinterpret_cast<CChatDlg*>(lParam);
        SetWindowLongW(dialog, DWL_USER, lParam);
        chat->window_ = dialog;
        chat->OnInitDialog();
        return FALSE;  // the input box has the focus already
    }
    auto* chat = reinterpret_cast<CChatDlg*>(GetWindowLongW(dialog, DWL_USER));
    // Messages that arrive before WM_INITDIALOG find no object and get the dialog manager's
    // default handling.
    if (chat == nullptr) {
        return FALSE;
    }
    return chat->OnMessage(message, wParam, lParam);
}

// TRUE means the message was handled here. FALSE hands it to the dialog manager's default
// processing.
INT_PTR CChatDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_WINDOWPOSCHANGED:
            OnWindowPosChanged(*reinterpret_cast<const WINDOWPOS*>(lParam));
            return TRUE;
        case WM_COMMAND:
            OnCommand(wParam, lParam);
            return TRUE;
        // A pick reported by the picker itself counts as choosing the highlighted smiley, like the
        // select command.
        case CImageList::kPickMessage:
            LeavePickerMode(true);
            return TRUE;
        case WM_CHAR:
            // Handed on by the message list or the strip: what is typed belongs in the input
            // box, which takes the keys from here on.
            inputBox_.SetFocus();
            SendMessageW(inputBox_.GetHWND(), WM_CHAR, wParam, lParam);
            return TRUE;
        case UM_CHAT_RELOAD:
            LoadCurrentState(false);
            return TRUE;
        case WM_TIMER:
            OnTimer(wParam);
            return TRUE;
        case WM_HOTKEY:
            // lParam carries the modifiers in its low word and the virtual key in its high word.
            // Hot keys other than Escape are swallowed.
            if (HIWORD(static_cast<DWORD_PTR>(lParam)) != VK_ESCAPE) {
                return TRUE;
            }
            if (pickerMode_ == 0) {
                // Outside the picker the shell passes the Back key on to the window with the
                // focus.
                SHSendBackToFocusWindow(message, wParam, lParam);
            } else if ((LOWORD(static_cast<DWORD_PTR>(lParam)) & MOD_KEYUP) == 0) {
                // The picker has nothing to delete: Back leaves it, as its Back soft key does.
                LeavePickerMode(false);
            }
            return TRUE;
        case WM_ACTIVATE:
            SHHandleWMActivate(window_, wParam, lParam, &ActivationInfo(), 0);
            // FALSE after the shell helper so that the default dialog processing of activation
            // still runs.
            return FALSE;
        case WM_SETTINGCHANGE:
            SHHandleWMSettingChange(window_, wParam, lParam, &ActivationInfo());
            return FALSE;
        case WM_GETDLGCODE:
            // A dialog procedure's return value only says whether the message was handled, so the
            // answer goes through DWL_MSGRESULT.
            SetWindowLongW(window_, DWL_MSGRESULT, DLGC_WANTALLKEYS);
            return TRUE;
        case WM_DESTROY:
            // The owner is told to rebuild its menu bar. window_ is then cleared so that
            // ContactChanged does nothing for a destroyed window.
            SendMessageW(::GetWindow(window_, GW_OWNER), MSG_REBUILD_MENUBAR, 0, 0);
            if (menuBar_ != nullptr) {
                DestroyWindow(menuBar_);
                menuBar_ = nullptr;
            }
            window_ = nullptr;
            return TRUE;
        default:
            return FALSE;
    }
}

void CChatDlg::OnInitDialog() {
    const int stripHeight = ScaleForScreen(kStripHeight);
    const int inputHeight = ScaleForScreen(kInputHeight);
    pickerMode_ = 0;
    // The record is reset and its size set before SHInitDialog, ahead of any WM_ACTIVATE handled
    // through it.
    ActivationInfo() = SHACTIVATEINFO{};
    ActivationInfo().cbSize = kActivationInfoSize;
    WaitCursor wait;

    SHINITDLGINFO init{};
    init.dwMask = SHIDIM_FLAGS;
    init.hDlg = window_;
    init.dwFlags = kFullScreenWithDone;
    SHInitDialog(&init);

    // The menu bar must exist before FitAboveMenuBar, which does nothing without it. The client
    // rectangle is read only after the dialog has shrunk.
    SetupChatMenuBar();
    FitAboveMenuBar();
    RECT client{};
    GetClientRect(window_, &client);

    // The input box takes the bottom band of inputHeight; the strip takes the top band and the
    // message list the space between.
    inputBox_.Create(kInputBoxStyle,
                     {client.left, client.bottom - inputHeight, client.right, client.bottom},
                     window_, kInputBoxId);
    const FontDescription font = ReadChatFont();
    inputBox_.SetFont(font.face, font.height);

    contactStrip_.Create(kContactStripStyle, {0, 0, client.right - client.left, stripHeight},
                         window_);
    messageList_.Create(kMessageListStyle,
                        {0, stripHeight, client.right - client.left, client.bottom - inputHeight},
                        window_, kMessageListId);
    GetClientRect(window_, &client);
    // The picker covers exactly the message list's area, so showing it hides the list.
    smileyPicker_.Create(kSmileyPickerStyle,
                         {client.left, stripHeight, client.right, client.bottom - inputHeight},
                         window_, kSmileyPickerId);
    // The picker waits hidden until Smile, whatever its style says.
    smileyPicker_.Show(FALSE);
    // One picker image per table entry; with text smileys the table is empty and the picker has
    // none.
    for (const SmileyEntry& entry : GetSmileyTable().Entries()) {
        smileyPicker_.AddImage(entry.file, entry.code);
    }

    LoadCurrentState(true);
    inputBox_.SetFocus();
}

void CChatDlg::FitAboveMenuBar() {
    // A full-screen dialog reaches down under its soft-key bar: it ends above the bar, so
    // the input box at its bottom stays in sight.
    if (menuBar_ == nullptr) {
        return;
    }
    RECT bar{};
    RECT dialog{};
    GetWindowRect(menuBar_, &bar);
    GetWindowRect(window_, &dialog);
    // The dialog only ever shrinks. Example: with the dialog's bottom at 320 and the bar's top at
    // 294, the new height is 294 minus the dialog's top.
    if (dialog.bottom > bar.top) {
        MoveWindow(window_, dialog.left, dialog.top, dialog.right - dialog.left,
                   bar.top - dialog.top, FALSE);
    }
}

// Example at 96 dpi with a height of 268: the strip runs from 0 to 20, the list and picker take
// 208 from 20, and the input box sits at 228.
void CChatDlg::OnWindowPosChanged(const WINDOWPOS& position) {
    const int stripHeight = ScaleForScreen(kStripHeight);
    const int inputHeight = ScaleForScreen(kInputHeight);
    const int width = position.cx;
    const int height = position.cy;
    const int listHeight = height - stripHeight - inputHeight;
    SetWindowPos(contactStrip_.GetWindow(), nullptr, 0, 0, width, stripHeight, kLayoutFlags);
    SetWindowPos(messageList_.GetHWND(), nullptr, 0, stripHeight, width, listHeight, kLayoutFlags);
    SetWindowPos(inputBox_.GetHWND(), nullptr, 0, height - inputHeight, width, inputHeight,
                 kLayoutFlags);
    SetWindowPos(smileyPicker_.GetHWND(), nullptr, 0, stripHeight, width, listHeight, kLayoutFlags);
}

void CChatDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kSendCommand:
            SendCurrentInput();
            break;
        // Done and Back first close an open picker without choosing. Otherwise the state is saved
        // before the window ends, so nothing typed is lost.
        case IDOK:
        case kBackCommand:
            if (pickerMode_ != 0) {
                LeavePickerMode(false);
                break;
            }
            SaveCurrentState();
            EndWindow();
            break;
        case kSelectSmileyCommand:
            LeavePickerMode(true);
            break;
        case kSmileCommand:
            EnterPickerMode();
            break;
        case kCloseChatCommand:
            CloseCurrentConversation();
            break;
        case kChatHistoryCommand:
            ShowContactHistory(window_, currentContact_);
            break;
        case kItemsListId:
            // The strip reports a selection change with the chosen contact's pointer in lParam.
            if (HIWORD(wParam) == kItemsListSelChange) {
                SwitchToStripContact(reinterpret_cast<CCLItem*>(lParam));
            }
            break;
        // Every notification code from the input box is handled here, not only changes of its
        // text.
        case kInputBoxId:
            OnInputChanged();
            ApplySendMode();
            break;
        default:
            break;
    }
}

void CChatDlg::ContactChanged(CCLItem* contact) {
    // Repaints only while the window exists and the changed contact is the one the strip shows.
    if (window_ != nullptr && contactStrip_.GetCurrent() == contact) {
        InvalidateRect(contactStrip_.GetWindow(), nullptr, TRUE);
    }
}

void CChatDlg::SwitchToStripContact(CCLItem* contact) {
    // The switch is posted: the contact may have been removed (and freed) since.
    if (FindState(contact) == nullptr) {
        return;
    }
    WaitCursor wait;
    SwitchConversation(contact, true);
}

}  // namespace nuv
