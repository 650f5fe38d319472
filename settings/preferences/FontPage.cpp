#include "FontPage.h"

#include <optional>
#include <string>

#include "FontSizes.h"
#include "PageFrame.h"
#include "ResourceIds.h"
#include "SettingsCatalogue.h"
#include "SettingsFileFormat.h"
#include "win32/windows.h"

namespace nuv {

namespace {

// The longest face name the page reads from its list.
constexpr int kMaxFaceName = 255;

struct FontPageState {
    FontPageMode mode;
    const FontReceivers* receivers;
    // What the setting held when the page opened: a list without a selection keeps it.
    FontDescription stored;
    HWND menuBar = nullptr;
    // The sample's font, owned by the page: the static only borrows it.
    HFONT sample = nullptr;
};

int ScreenDpi(HWND page) {
    HDC dc = GetDC(page);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(page, dc);
    return dpi;
}

FontDescription StoredFont(FontPageMode mode) {
    return mode == FontPageMode::kContactList ? ReadContactListFont() : ReadChatFont();
}

// Only the entry that reads exactly so: a prefix would turn a stored 3 points into "32"
// or "DejaVu Sans" into "DejaVu Sans Condensed", which OK would then store unasked.
// False when the list has no such entry.
bool SelectExactly(HWND list, const CString& text) {
    const LRESULT found = SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(text)));
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    return found != CB_ERR;
}

int CALLBACK AddFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) {
    SendMessageW(reinterpret_cast<HWND>(list), CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(font->lfFaceName));
    return 1;
}

int CALLBACK NoteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// A stored face that the device has under another listed name (an older setting) is
// listed as stored, so that it shows selected and a new size keeps it.
void FillFaces(HWND page, const CString& current) {
    HWND list = GetDlgItem(page, kFontFaceList);
    HDC dc = GetDC(page);
    EnumFontFamiliesW(dc, nullptr, AddFamily, reinterpret_cast<LPARAM>(list));
    bool drawable = false;
    if (!SelectExactly(list, current) && current.GetLength() > 0) {
        EnumFontFamiliesW(dc, current, NoteFamily, reinterpret_cast<LPARAM>(&drawable));
    }
    ReleaseDC(page, dc);
    if (drawable) {
        SendMessageW(list, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(current)));
        SelectExactly(list, current);
    }
}

void FillSizes(HWND page, int currentHeight) {
    HWND list = GetDlgItem(page, kFontSizeList);
    for (const int points : kFontPageSizes) {
        const CString text = CString::FromUTF8(std::to_string(points));
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(text)));
    }
    const int points = PointSizeOfHeight(currentHeight, ScreenDpi(page));
    SelectExactly(list, CString::FromUTF8(std::to_string(points)));
}

// The face and size the lists show; a list without a selection (a stored face the device
// cannot draw, a size it does not offer) shows the stored value, which stays. None only
// when that leaves an empty face or a height of 0, which the page never makes or stores.
std::optional<FontDescription> ChosenFont(HWND page, const FontDescription& stored) {
    FontDescription chosen = stored;
    HWND faces = GetDlgItem(page, kFontFaceList);
    if (SendMessageW(faces, CB_GETCURSEL, 0, 0) != CB_ERR) {
        WCHAR face[kMaxFaceName + 1] = {};
        GetWindowTextW(faces, face, kMaxFaceName + 1);
        chosen.face = CString(face);
    }
    BOOL read = FALSE;
    const UINT points = GetDlgItemInt(page, kFontSizeList, &read, FALSE);
    if (read) {
        chosen.height = -PixelHeightOfPoints(points, ScreenDpi(page));
    }
    if (chosen.height == 0 || chosen.face.GetLength() == 0) {
        return std::nullopt;
    }
    return chosen;
}

void UpdateSample(HWND page, FontPageState& state) {
    const std::optional<FontDescription> font = ChosenFont(page, state.stored);
    if (!font) {
        return;
    }
    HFONT sample = CreateScreenFont(*font);
    SendMessageW(GetDlgItem(page, kFontSample), WM_SETFONT, reinterpret_cast<WPARAM>(sample), TRUE);
    if (state.sample != nullptr) {
        DeleteObject(state.sample);
    }
    state.sample = sample;
}

void Store(HWND page, const FontPageState& state) {
    const std::optional<FontDescription> font = ChosenFont(page, state.stored);
    if (!font) {
        return;
    }
    int saved = kSettingsDone;
    if (state.mode == FontPageMode::kContactList) {
        saved = WriteContactListFont(*font);
        if (state.receivers->contactList) {
            state.receivers->contactList(*font);
        }
    } else {
        saved = WriteChatFont(*font);
        if (state.receivers->conversations) {
            state.receivers->conversations(*font);
        }
    }
    ReportSaveResult(page, saved);
}

void OnInitDialog(HWND page, FontPageState& state) {
    SetWindowLongW(page, DWL_USER, reinterpret_cast<LONG_PTR>(&state));
    InitPageDialog(page);
    state.menuBar = CreatePageSoftKeys(page);
    state.stored = StoredFont(state.mode);
    FillFaces(page, state.stored.face);
    FillSizes(page, state.stored.height);
    UpdateSample(page, state);
}

void OnDestroy(HWND page, FontPageState& state) {
    // The static must not keep a font that is about to go.
    SendMessageW(GetDlgItem(page, kFontSample), WM_SETFONT, 0, FALSE);
    if (state.sample != nullptr) {
        DeleteObject(state.sample);
        state.sample = nullptr;
    }
    if (state.menuBar != nullptr) {
        DestroyWindow(state.menuBar);
        state.menuBar = nullptr;
    }
}

INT_PTR CALLBACK FontPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        OnInitDialog(page, *reinterpret_cast<FontPageState*>(lParam));
        return TRUE;
    }
    auto* state = reinterpret_cast<FontPageState*>(GetWindowLongW(page, DWL_USER));
    if (state == nullptr) {
        return FALSE;
    }
    switch (PageActionOf(message, wParam, lParam)) {
        case PageAction::kStore:
            Store(page, *state);
            EndDialog(page, 1);
            return TRUE;
        case PageAction::kLeave:
            EndDialog(page, 2);
            return TRUE;
        case PageAction::kNone:
            break;
    }
    switch (message) {
        case WM_COMMAND: {
            const WORD control = LOWORD(wParam);
            if ((control == kFontFaceList || control == kFontSizeList) &&
                HIWORD(wParam) == CBN_SELCHANGE) {
                UpdateSample(page, *state);
            }
            return TRUE;
        }
        case WM_DESTROY:
            OnDestroy(page, *state);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

INT_PTR RunFontPage(FontPageMode mode, const FontReceivers& receivers, HWND owner) {
    FontPageState state{mode, &receivers, {}};
    return RunPageTemplate(kFontPageDialog, owner, FontPageProc, reinterpret_cast<LPARAM>(&state));
}

}  // namespace nuv
