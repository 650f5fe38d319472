// Modal and modeless dialogs from template resources or templates in memory.
#include "controls/nested_loop.h"
#include "dialog/dialog_create.h"
#include "dialog/dialog_state.h"
#include "platform/resource_data.h"
#include "win32/dialog.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

using platform::dialog::DialogTemplate;

// A missing resource sets ERROR_RESOURCE_NAME_NOT_FOUND and yields nullopt, which RunModal turns
// into -1 and CreateModeless into nullptr.
std::optional<DialogTemplate> TemplateResource(HINSTANCE instance, LPCWSTR name) {
    const std::vector<BYTE>* data =
        platform::menu::FindResourceData(instance, platform::menu::kDialogResourceType, name);
    if (data == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return std::nullopt;
    }
    return platform::dialog::DecodeDialogTemplate(data->data(), data->size());
}

std::optional<DialogTemplate> TemplateInMemory(LPCDLGTEMPLATEW dialogTemplate) {
    if (dialogTemplate == nullptr) {
        return std::nullopt;
    }
    // No size comes with a template in memory, so the decoder may read up to kMaxTemplateBytes.
    return platform::dialog::DecodeDialogTemplate(reinterpret_cast<const BYTE*>(dialogTemplate),
                                                  platform::dialog::kMaxTemplateBytes);
}

HWND TopLevelOf(HWND hwnd) {
    // Climbs through parents while the window is a child, so the owner that gets disabled is the
    // top-level window holding it.
    while (hwnd != nullptr && (static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & WS_CHILD)) {
        hwnd = GetParent(hwnd);
    }
    return hwnd;
}

// Disables the owner, runs the dialog's loop until EndDialog, enables the owner again and
// destroys the dialog.
INT_PTR RunModal(HINSTANCE instance, const std::optional<DialogTemplate>& dialog, HWND owner,
                 DLGPROC proc, LPARAM param) {
    if (!dialog) {
        return -1;
    }
    owner = TopLevelOf(owner);
    HWND hwnd =
        platform::dialog::CreateDialogFromTemplate(instance, *dialog, owner, proc, param, true);
    if (hwnd == nullptr) {
        return -1;
    }
    // Only an owner that was enabled is disabled, so one already disabled stays disabled
    // afterwards.
    const bool disableOwner = owner != nullptr && IsWindowEnabled(owner);
    if (disableOwner) {
        EnableWindow(owner, FALSE);
    }
    platform::dialog::DialogState* state = platform::dialog::FindDialogState(hwnd);
    // WM_INITDIALOG may already have called EndDialog; then the dialog is never shown and the loop
    // below ends at once.
    if (state != nullptr && !state->ended) {
        ShowWindow(hwnd, SW_SHOW);
        SetActiveWindow(hwnd);
    }
    // Each message goes first to the dialog's key handling; the stop test looks the state up again
    // every time, since any message may have ended the dialog or destroyed it with its state.
    platform::controls::RunNestedLoop(
        [hwnd](MSG& msg) { return IsDialogMessageW(hwnd, &msg) != FALSE; },
        [hwnd, &state] {
            state = platform::dialog::FindDialogState(hwnd);
            return state == nullptr || state->ended;
        });
    // The loop may have ended on a message that destroyed the dialog and its state.
    state = platform::dialog::FindDialogState(hwnd);
    const INT_PTR result = state != nullptr ? state->result : -1;
    // The owner is enabled again before activation is handed back to it and the dialog is
    // destroyed.
    if (disableOwner) {
        EnableWindow(owner, TRUE);
    }
    // The window may already be gone if a message destroyed it during the loop.
    if (IsWindow(hwnd)) {
        if (owner != nullptr) {
            SetActiveWindow(owner);
        }
        DestroyWindow(hwnd);
    }
    return result;
}

HWND CreateModeless(HINSTANCE instance, const std::optional<DialogTemplate>& dialog, HWND owner,
                    DLGPROC proc, LPARAM param) {
    // A template that failed to load or decode gives nullptr without creating anything.
    return dialog ? platform::dialog::CreateDialogFromTemplate(instance, *dialog, owner, proc,
                                                               param, false)
                  : nullptr;
}

}  // namespace

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc,
                        LPARAM param) {
    return RunModal(instance, TemplateResource(instance, templateName), owner, proc, param);
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                DLGPROC proc, LPARAM param) {
    return RunModal(instance, TemplateInMemory(dialogTemplate), owner, proc, param);
}

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc,
                        LPARAM param) {
    return CreateModeless(instance, TemplateResource(instance, templateName), owner, proc, param);
}

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                DLGPROC proc, LPARAM param) {
    return CreateModeless(instance, TemplateInMemory(dialogTemplate), owner, proc, param);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    platform::dialog::DialogState* state = platform::dialog::FindDialogState(dialog);
    if (state == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Only the state changes here: the modal loop sees `ended` and destroys the window, while a
    // modeless dialog is just hidden.
    state->ended = true;
    state->result = result;
    if (!state->modal) {
        ShowWindow(dialog, SW_HIDE);
    }
    // Wakes the dialog's loop when nothing else is queued.
    PostMessageW(dialog, WM_NULL, 0, 0);
    return TRUE;
}
