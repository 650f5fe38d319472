/*
 * Asks for search words in a modal dialog. AskFindText keeps a PromptState on its own stack for
 * the whole DialogBoxParamW call and passes its address as the init parameter. PromptProc stores
 * it in DWL_USER, fills the captions, soft keys and line from it, and on OK copies the edit text
 * back into it before ending with IDOK. Only an IDOK end gives the caller the text, and the
 * soft-key bar is destroyed with the dialog.
 */
#include "FindPrompt.h"

#include <vector>

#include "CLocalizationManager.h"
#include "ResourceIds.h"
#include "SoftKeyBar.h"
#include "StringIds.h"
#include "win32/windows.h"

namespace {

// The edit line takes at most this many characters, which is why the OK buffer is one longer.
constexpr int kLongestQuery = 200;

struct PromptState {
    UINT promptId = 0;
    CString text;
    HWND menuBar = nullptr;
};

void OnInitDialog(HWND dialog, PromptState& state) {
    SetWindowLongW(dialog, DWL_USER, reinterpret_cast<LONG_PTR>(&state));
    SHINITDLGINFO init{};
    init.dwMask = SHIDIM_FLAGS;
    init.hDlg = dialog;
    init.dwFlags = SHIDIF_SIZEDLGFULLSCREEN;
    SHInitDialog(&init);
    SetWindowTextW(dialog, CLocalizationManager::GetString(nuv::kFindCaption));
    state.menuBar = nuv::CreateSoftKeyBar(dialog, nuv::kFindMenuBar);
    nuv::SetSoftKeyText(state.menuBar, IDOK, CLocalizationManager::GetString(nuv::kFindButtonText));
    nuv::SetSoftKeyText(state.menuBar, IDCANCEL, CLocalizationManager::GetString(nuv::kCancelText));
    SetDlgItemTextW(dialog, nuv::kFindPromptLabel, CLocalizationManager::GetString(state.promptId));
    HWND line = GetDlgItem(dialog, nuv::kFindEdit);
    // The limit is applied before the last words are set, so it also holds when the line is
    // replaced.
    SendMessageW(line, EM_LIMITTEXT, kLongestQuery, 0);
    SetWindowTextW(line, state.text);
    SendMessageW(line, EM_SETSEL, 0, -1);
    SetFocus(line);
}

INT_PTR CALLBACK PromptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        OnInitDialog(dialog, *reinterpret_cast<PromptState*>(lParam));
        return FALSE;  // the focus is set
    }
    auto* state = reinterpret_cast<PromptState*>(GetWindowLongW(dialog, DWL_USER));
    if (state == nullptr) {
        return FALSE;
    }
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                // 200 characters plus the terminator; GetDlgItemTextW returns the count without
                // the terminator, which sets the string's length.
                std::vector<WCHAR> text(kLongestQuery + 1);
                const UINT length = GetDlgItemTextW(dialog, nuv::kFindEdit, text.data(),
                                                    static_cast<int>(text.size()));
                state->text = CString(text.data(), static_cast<int>(length));
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        case WM_DESTROY:
            if (state->menuBar != nullptr) {
                DestroyWindow(state->menuBar);
                state->menuBar = nullptr;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

std::optional<CString> AskFindText(HWND owner, UINT promptId, const CString& last) {
    // The state outlives the modal loop, so the pointer stored in DWL_USER stays valid until the
    // dialog ends.
    PromptState state{promptId, last};
    const INT_PTR result =
        DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nuv::kFindDialog), owner,
                        PromptProc, reinterpret_cast<LPARAM>(&state));
    // Cancel, and any other end code including a failed dialog, gives nothing.
    if (result != IDOK) {
        return std::nullopt;
    }
    return state.text;
}
