// MessageBoxW: a modal, drawn box with a caption, wrapped text, an icon and buttons.
// Enter chooses the default button, Escape the cancelling one; the automation driver can
// read and answer the open box.
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "user/desktop.h"
#include "user/messages.h"
#include "user/open_boxes.h"
#include "user/system_language.h"
#include "user/system_parameters.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace platform::user {

namespace {

constexpr char16_t kClassName[] = u"NuvMessageBox";

struct Button {
    int id;
    const char16_t* label;
};

// Lives on MessageBoxW's stack, and OpenBoxes points to it only while the box runs. result 0 means
// unanswered, since every button id is nonzero. defaultIndex is the button Enter chooses and the
// one drawn with the thicker frame.
struct OpenBox {
    HWND hwnd = nullptr;
    std::u16string caption;
    std::u16string text;
    UINT type = 0;
    std::vector<Button> buttons;
    std::size_t defaultIndex = 0;
    int result = 0;
};

// Open boxes, innermost last; guarded by the desktop mutex.
std::vector<OpenBox*>& OpenBoxes() {
    static std::vector<OpenBox*> boxes;
    return boxes;
}

struct StandardLabels {
    const char16_t* ok;
    const char16_t* cancel;
    const char16_t* abort;
    const char16_t* retry;
    const char16_t* ignore;
    const char16_t* yes;
    const char16_t* no;
};

constexpr StandardLabels kEnglishLabels{u"OK",     u"Cancel", u"Abort", u"Retry",
                                        u"Ignore", u"Yes",    u"No"};
constexpr StandardLabels kGermanLabels{u"OK",         u"Abbrechen", u"Abbrechen", u"Wiederholen",
                                       u"Ignorieren", u"Ja",        u"Nein"};

// The MB_TYPEMASK bits choose the set, and unknown types get a single OK button, so the list is
// never empty, which the default-index and fallback logic rely on.
std::vector<Button> ButtonsOf(UINT type) {
    const StandardLabels& label =
        CurrentSystemLanguage() == SystemLanguage::kGerman ? kGermanLabels : kEnglishLabels;
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{IDOK, label.ok}, {IDCANCEL, label.cancel}};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, label.abort}, {IDRETRY, label.retry}, {IDIGNORE, label.ignore}};
        case MB_YESNOCANCEL:
            return {{IDYES, label.yes}, {IDNO, label.no}, {IDCANCEL, label.cancel}};
        case MB_YESNO:
            return {{IDYES, label.yes}, {IDNO, label.no}};
        case MB_RETRYCANCEL:
            return {{IDRETRY, label.retry}, {IDCANCEL, label.cancel}};
        default:
            return {{IDOK, label.ok}};
    }
}

bool HasButton(const OpenBox& box, int id) {
    return std::any_of(box.buttons.begin(), box.buttons.end(),
                       [id](const Button& button) { return button.id == id; });
}

// Escape answers Cancel, else No, else OK when that is the only button; 0 if none fits.
int CancellingButton(const OpenBox& box) {
    for (int id : {IDCANCEL, IDNO}) {
        if (HasButton(box, id)) {
            return id;
        }
    }
    // Abort/Retry/Ignore has neither Cancel nor No, so Escape gives 0 there, which Finish ignores.
    return box.buttons.size() == 1 && box.buttons[0].id == IDOK ? IDOK : 0;
}

// All rectangles are in client coordinates, matching what Paint draws and what the tap test
// checks.
struct Layout {
    RECT caption;
    RECT icon;  // empty without an icon
    RECT text;
    std::vector<RECT> buttons;
};

int Px(int pixels) {
    return ScaledToDisplay(pixels);
}

// Stacks top to bottom: a caption strip, then the icon beside the text, then a row of buttons
// below whichever is taller, centred. With width 224 at scale 1 and two buttons, total is 118, so
// the buttons span 53–109 and 115–171.
Layout LayoutFor(const OpenBox& box, int width, int textHeight) {
    Layout layout{};
    const int margin = Px(8);
    layout.caption = RECT{0, 0, width, Px(20)};
    const bool hasIcon = (box.type & MB_ICONMASK) != 0;
    const int iconSize = GetSystemMetrics(SM_CXICON);
    int textLeft = margin;
    if (hasIcon) {
        layout.icon = RECT{margin, layout.caption.bottom + margin, margin + iconSize,
                           layout.caption.bottom + margin + iconSize};
        textLeft = layout.icon.right + margin;
    }
    layout.text = RECT{textLeft, layout.caption.bottom + margin, width - margin,
                       layout.caption.bottom + margin + textHeight};
    const int contentBottom =
        std::max(layout.text.bottom, hasIcon ? layout.icon.bottom : layout.text.bottom);
    const int count = static_cast<int>(box.buttons.size());
    const int buttonWidth = Px(56);
    const int gap = Px(6);
    const int total = count * buttonWidth + (count - 1) * gap;
    int left = (width - total) / 2;
    for (int i = 0; i < count; ++i, left += buttonWidth + gap) {
        layout.buttons.push_back(RECT{left, contentBottom + margin, left + buttonWidth,
                                      contentBottom + margin + Px(22)});
    }
    return layout;
}

// DT_CALCRECT wraps at the given width and reports the height. At least 12 scaled pixels is kept,
// so empty text still takes one line.
int TextHeightFor(const std::u16string& text, int width) {
    HDC hdc = GetDC(nullptr);
    RECT measure{0, 0, width, 0};
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &measure,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    ReleaseDC(nullptr, hdc);
    return std::max<int>(measure.bottom - measure.top, Px(12));
}

OpenBox* BoxOf(HWND hwnd) {
    return reinterpret_cast<OpenBox*>(GetWindowLongW(hwnd, GWL_USERDATA));
}

// Two passes: the text width does not depend on the text height, so a first layout with height 0
// gives the width to measure, and the second layout uses the measured height.
Layout LayoutOfWindow(HWND hwnd, const OpenBox& box) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const Layout probe = LayoutFor(box, client.right, 0);
    return LayoutFor(box, client.right,
                     TextHeightFor(box.text, probe.text.right - probe.text.left));
}

void FillWith(HDC hdc, const RECT& r, int colorIndex) {
    FillRect(hdc, &r, GetSysColorBrush(colorIndex));
}

void DrawLabel(HDC hdc, const std::u16string& text, RECT r, COLORREF color, UINT format) {
    SetTextColor(hdc, color);
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_NOPREFIX);
}

// Our own icons: a coloured disc with a sign on it.
void DrawIcon(HDC hdc, const RECT& r, UINT iconType) {
    COLORREF disc = RGB(0, 90, 200);
    const char16_t* sign = u"i";
    // Information and any other icon get the blue disc with "i". Question keeps blue, hand is red,
    // and exclamation is yellow with a black sign.
    switch (iconType) {
        case MB_ICONHAND:
            disc = RGB(200, 30, 30);
            sign = u"X";
            break;
        case MB_ICONQUESTION:
            sign = u"?";
            break;
        case MB_ICONEXCLAMATION:
            disc = RGB(230, 180, 0);
            sign = u"!";
            break;
        default:
            break;
    }
    // The old brush and pen are selected back before the new brush is deleted, so it is not
    // deleted while still selected.
    HBRUSH brush = CreateSolidBrush(disc);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    Ellipse(hdc, r.left, r.top, r.right, r.bottom);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(brush);
    DrawLabel(hdc, sign, r, iconType == MB_ICONEXCLAMATION ? RGB(0, 0, 0) : RGB(255, 255, 255),
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void Paint(HWND hwnd, const OpenBox& box) {
    PAINTSTRUCT paint{};
    HDC hdc = BeginPaint(hwnd, &paint);
    // The layout is rebuilt from the current client size on every paint, the same way the tap test
    // builds it.
    const Layout layout = LayoutOfWindow(hwnd, box);
    RECT client{};
    GetClientRect(hwnd, &client);
    FillWith(hdc, client, COLOR_WINDOW);
    SetBkMode(hdc, TRANSPARENT);
    FillWith(hdc, layout.caption, COLOR_ACTIVECAPTION);
    RECT captionText = layout.caption;
    captionText.left += Px(6);
    DrawLabel(hdc, box.caption, captionText, GetSysColor(COLOR_CAPTIONTEXT),
              DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (box.type & MB_ICONMASK) {
        DrawIcon(hdc, layout.icon, box.type & MB_ICONMASK);
    }
    DrawLabel(hdc, box.text, layout.text, GetSysColor(COLOR_WINDOWTEXT), DT_LEFT | DT_WORDBREAK);
    for (std::size_t i = 0; i < box.buttons.size(); ++i) {
        const RECT& r = layout.buttons[i];
        // The default button gets a 2-pixel frame, the others 1 pixel: the frame colour fills the
        // whole rectangle and the face is drawn inset by that much.
        const int frame = i == box.defaultIndex ? 2 : 1;
        FillWith(hdc, r, COLOR_WINDOWFRAME);
        const RECT face{r.left + frame, r.top + frame, r.right - frame, r.bottom - frame};
        FillWith(hdc, face, COLOR_BTNFACE);
        DrawLabel(hdc, box.buttons[i].label, r, GetSysColor(COLOR_BTNTEXT),
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    EndPaint(hwnd, &paint);
}

void Finish(HWND hwnd, int result) {
    std::lock_guard lock(TheDesktop().mutex);
    for (OpenBox* box : OpenBoxes()) {
        // A result of 0 (no cancelling button) is ignored, so the box stays open.
        if (box->hwnd == hwnd && result != 0) {
            box->result = result;
            // Wakes the box's loop: a driver pumping messages stops once the box is
            // answered, and this message ends the loop's wait.
            PostWithPointLocked(hwnd, WM_NULL, 0, 0, TheDesktop().cursor);
        }
    }
}

LRESULT CALLBACK BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Stores the OpenBox pointer passed as CreateWindowExW's last argument. Until then BoxOf gives
    // null and messages go to DefWindowProcW.
    if (message == WM_CREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongW(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return 0;
    }
    OpenBox* box = BoxOf(hwnd);
    if (!box) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    switch (message) {
        case WM_PAINT:
            Paint(hwnd, *box);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_RETURN) {
                Finish(hwnd, box->buttons[box->defaultIndex].id);
            } else if (wParam == VK_ESCAPE) {
                Finish(hwnd, CancellingButton(*box));
            } else if (wParam == VK_LEFT || wParam == VK_RIGHT) {
                const std::size_t count = box->buttons.size();
                // Adding count - 1 modulo count steps left with wraparound: with three buttons,
                // Left from 0 goes to (0 + 2) % 3 = 2.
                box->defaultIndex =
                    (box->defaultIndex + (wParam == VK_RIGHT ? 1 : count - 1)) % count;
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            return 0;
        // Hit-tests on release, with client coordinates from lParam, against the same layout that
        // Paint draws.
        case WM_LBUTTONUP: {
            const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const Layout layout = LayoutOfWindow(hwnd, *box);
            for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
                if (PtInRect(&layout.buttons[i], point)) {
                    Finish(hwnd, box->buttons[i].id);
                }
            }
            return 0;
        }
        // Closing answers like Escape instead of destroying the window. MessageBoxW destroys it
        // after the loop.
        case WM_CLOSE:
            Finish(hwnd, CancellingButton(*box));
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void RegisterBoxClass() {
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = BoxProc;
        wc.lpszClassName = kClassName;
        wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        RegisterClassW(&wc);
    });
}

HWND CreateBoxWindow(HWND owner, OpenBox& box) {
    const RECT work = WorkArea();
    // The width is 224 scaled pixels, or the work area less 16 when that is narrower. The window
    // adds 2 for the border, and x centres that full width.
    const int width = std::min<int>(work.right - work.left - Px(16), Px(224));
    const Layout probe = LayoutFor(box, width, 0);
    const Layout layout =
        LayoutFor(box, width, TextHeightFor(box.text, probe.text.right - probe.text.left));
    const int height = layout.buttons.back().bottom + Px(8) + 2;  // + the border
    const int x = (work.left + work.right - width - 2) / 2;
    const int y = work.top + std::max<int>((work.bottom - work.top - height) / 2, 0);
    // A box without an owner is made topmost so that other windows cannot cover it.
    return CreateWindowExW(owner ? 0 : WS_EX_TOPMOST, kClassName, box.caption.c_str(),
                           WS_POPUP | WS_BORDER | WS_VISIBLE, x, y, width + 2, height, owner,
                           nullptr, nullptr, &box);
}

}  // namespace

bool MessageBoxIsOpen() {
    std::lock_guard lock(TheDesktop().mutex);
    return !OpenBoxes().empty();
}

std::optional<MessageBoxSnapshot> OpenMessageBox() {
    std::lock_guard lock(TheDesktop().mutex);
    if (OpenBoxes().empty()) {
        return std::nullopt;
    }
    // The innermost box is the last one pushed. Its strings are copied under the lock.
    const OpenBox& box = *OpenBoxes().back();
    return MessageBoxSnapshot{box.hwnd, box.caption, box.text, box.type};
}

bool AnswerMessageBox(int buttonId) {
    std::lock_guard lock(TheDesktop().mutex);
    if (OpenBoxes().empty()) {
        return false;
    }
    OpenBox& box = *OpenBoxes().back();
    // Only the innermost box is answered, and only with a button it actually has. The result is
    // set directly, not through Finish.
    if (!HasButton(box, buttonId)) {
        return false;
    }
    box.result = buttonId;
    // Wakes the box's loop so that it sees the answer.
    PostWithPointLocked(box.hwnd, WM_NULL, 0, 0, TheDesktop().cursor);
    return true;
}

}  // namespace platform::user

using namespace platform::user;

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    RegisterBoxClass();
    HWND ownerTop = nullptr;
    if (owner) {
        ownerTop = owner;
        // Climbs only while up really has the current window as its child, so the walk ends at the
        // owner's top-level window.
        for (HWND up = GetParent(ownerTop); up && IsChild(up, ownerTop); up = GetParent(up)) {
            ownerTop = up;
        }
        if (!IsWindow(ownerTop)) {
            ownerTop = nullptr;
        }
    }
    OpenBox box;
    box.caption = caption ? caption : u"Error";
    box.text = text ? text : u"";
    box.type = type;
    box.buttons = ButtonsOf(type);
    // The MB_DEFMASK bits shifted right by 8 give the button index: MB_DEFBUTTON2 gives 1. The
    // index is clamped to the last button, so MB_DEFBUTTON3 with only OK gives 0.
    box.defaultIndex = std::min<std::size_t>((type & MB_DEFMASK) >> 8, box.buttons.size() - 1);
    // Only an enabled owner is disabled, so only what this call disabled is enabled again. A
    // nested box on an already disabled owner leaves that to the outer box.
    const bool disableOwner = ownerTop && IsWindowEnabled(ownerTop);
    if (disableOwner) {
        EnableWindow(ownerTop, FALSE);
    }
    {
        std::lock_guard lock(TheDesktop().mutex);
        // Innermost last: a box opened from inside this one's loop is pushed after it.
        OpenBoxes().push_back(&box);
    }
    box.hwnd = CreateBoxWindow(ownerTop, box);
    if (box.hwnd) {
        // The loop ends once the box is answered or its window no longer exists.
        RunModalLoop([&box] {
            std::lock_guard lock(TheDesktop().mutex);
            return box.result != 0 || !FindWindowLocked(box.hwnd);
        });
    }
    {
        std::lock_guard lock(TheDesktop().mutex);
        // Removed before the window is destroyed, so neither Finish nor AnswerMessageBox can
        // answer a box whose window is going away.
        std::erase(OpenBoxes(), &box);
    }
    // The owner comes back first, so the activation returns to it.
    if (disableOwner) {
        EnableWindow(ownerTop, TRUE);
    }
    if (box.hwnd) {
        DestroyWindow(box.hwnd);
    }
    // With no answer, because the window was destroyed or never created, the result is the
    // cancelling button, else the first button. The list is never empty, so 0 is never returned.
    if (box.result == 0) {
        const int cancel = CancellingButton(box);
        box.result = cancel ? cancel : box.buttons.front().id;
    }
    return box.result;
}
