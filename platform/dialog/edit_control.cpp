// The EDIT class, single-line: text typed with the keyboard or set by the program, a caret
// and a selection, numbers only (ES_NUMBER), hidden text (ES_PASSWORD), a length limit
// (EM_LIMITTEXT) and WM_COMMAND notifications to the parent (EN_CHANGE and the others).
//
// The control keeps its text itself and answers WM_GETTEXT from it. What the window system
// holds as the window's text is what the screen shows, so a password field shows (and
// tells screen readers and dumps) only its password characters.
#include <algorithm>

#include "controls/control_basics.h"
#include "controls/paint_helpers.h"
#include "controls/shell_font.h"
#include "controls/window_class.h"
#include "platform/dialog_template.h"
#include "dialog/edit_model.h"
#include "dialog/standard_controls.h"
#include "win32/dialog.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace platform::dialog {

namespace {

using controls::ControlTextColor;
using controls::kControlExtraBytes;
using controls::NotifyParent;
using controls::SelectControlFont;

// Taken as the password character when ES_PASSWORD is in the style at creation; EM_SETPASSWORDCHAR
// can replace it later.
constexpr char16_t kDefaultPasswordChar = u'*';
constexpr char16_t kBackspace = 0x08;

// Attached to the window at WM_CREATE and fetched with State. The model holds the real text; the
// window system's text holds only what Shown returns.
struct EditState {
    HFONT font = nullptr;
    EditModel model;
    // EM_LIMITTEXT sets this; a zero there restores the default.
    std::size_t limit = kDefaultEditLimit;
    // Zero shows the text as it is; any other value stands in for every character in Shown.
    char16_t passwordChar = 0;
    // Only user edits set this, through TextChanged; EM_SETMODIFY sets or clears it directly.
    bool modified = false;
    int scroll = 0;  // pixels of text scrolled out on the left
};

EditState* State(HWND hwnd) {
    return controls::ControlState<EditState>(hwnd);
}

DWORD Style(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
}

// The style is read on every call, so a changed ES_NUMBER or case style applies from the next
// keystroke.
EditRules RulesOf(HWND hwnd, const EditState& state) {
    const DWORD style = Style(hwnd);
    return {(style & ES_NUMBER) != 0, (style & ES_UPPERCASE) != 0, (style & ES_LOWERCASE) != 0,
            state.limit};
}

// What the screen shows of the text: the password character in its place when hidden.
std::u16string Shown(const EditState& state) {
    if (state.passwordChar == 0) {
        return state.model.Text();
    }
    // One password character per character of text: "abc" with '*' shows as "***".
    return std::u16string(state.model.Text().size(), state.passwordChar);
}

int Inset() {
    // At least 2 pixels even where screen scaling would give fewer.
    return std::max(2, controls::ScaleToScreen(2));
}

// Pixel width of the first `count` characters in the control's font, measured on a window DC taken
// and released on each call.
int WidthOf(HWND hwnd, const EditState& state, const std::u16string& text, std::size_t count) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectControlFont(dc, state.font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(count), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return size.cx;
}

// Keeps the caret inside the visible part of the field.
void ScrollToCaret(HWND hwnd, EditState& state) {
    RECT client;
    GetClientRect(hwnd, &client);
    // At least one pixel wide, so a very narrow field still scrolls.
    const int visible = std::max(1, static_cast<int>(client.right - client.left) - 2 * Inset());
    const int caretX = WidthOf(hwnd, state, Shown(state), state.model.Caret());
    // With 100 visible pixels and scroll 0, a caret at 130 sets scroll to 30, which puts the caret
    // at the right edge. A caret left of the scrolled-out part sets scroll to the caret itself.
    if (caretX < state.scroll) {
        state.scroll = caretX;
    } else if (caretX - state.scroll > visible) {
        state.scroll = caretX - visible;
    }
}

void Notify(HWND hwnd, WORD code) {
    // Controls without a parent send no notifications.
    if (GetParent(hwnd) != nullptr) {
        NotifyParent(hwnd, code);
    }
}

// After every change of the text: what the window system shows, the view and the parent.
void TextChanged(HWND hwnd, EditState& state, bool byUser) {
    const std::u16string shown = Shown(state);
    // Stored through DefWindowProcW, not SendMessage. EditProc's own WM_SETTEXT would reset the
    // model and the caret to this shown text.
    DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    // Once set, the flag stays set; a program change never clears it.
    state.modified = state.modified || byUser;
    ScrollToCaret(hwnd, state);
    // EN_UPDATE goes out before the repaint is queued and EN_CHANGE after it.
    Notify(hwnd, EN_UPDATE);
    InvalidateRect(hwnd, nullptr, TRUE);
    Notify(hwnd, EN_CHANGE);
}

void Apply(HWND hwnd, EditState& state, EditResult result) {
    if (result == EditResult::Changed) {
        TextChanged(hwnd, state, true);
    } else if (result == EditResult::Full) {
        // Part of a replacement may have gone in before the limit.
        TextChanged(hwnd, state, true);
        Notify(hwnd, EN_MAXTEXT);
    } else if (result == EditResult::Refused) {
        // A refused character beeps. An unchanged result, such as a backspace at the start, does
        // nothing at all.
        MessageBeep(0);
    }
}

void CaretMoved(HWND hwnd, EditState& state) {
    ScrollToCaret(hwnd, state);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// The background is the button face when the control is disabled or read-only. The border takes
// the highlight colour while the control has the focus.
void Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    const EditState* state = State(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const bool readOnly = (Style(hwnd) & ES_READONLY) != 0;
    controls::FillSolid(dc, client,
                        GetSysColor(enabled && !readOnly ? COLOR_WINDOW : COLOR_BTNFACE));
    const int line = std::max(1, controls::ScaleToScreen(1));
    if (Style(hwnd) & WS_BORDER) {
        controls::DrawFrame(dc, client,
                            GetSysColor(GetFocus() == hwnd ? COLOR_HIGHLIGHT : COLOR_WINDOWFRAME),
                            line);
    }
    if (state != nullptr) {
        HGDIOBJ oldFont = SelectControlFont(dc, state->font);
        const std::u16string shown = Shown(*state);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        // The text is centred vertically: a 24-pixel client with a 16-pixel font gives top 4.
        const int top = (client.top + client.bottom - metrics.tmHeight) / 2;
        // The text origin moves left by the scroll, so the scrolled-out part falls before the clip
        // rectangle.
        const int left = client.left + Inset() - state->scroll;
        RECT text{client.left + Inset(), client.top + line, client.right - Inset(),
                  client.bottom - line};
        const auto [start, end] = state->model.Selection();
        const auto xAt = [&](std::size_t count) {
            SIZE size{};
            GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(count), &size);
            return left + size.cx;
        };
        // The selection is drawn only while focused and is clamped to the text rectangle.
        if (start != end && GetFocus() == hwnd) {
            RECT selected{std::max<LONG>(xAt(start), text.left), top,
                          std::min<LONG>(xAt(end), text.right), top + metrics.tmHeight};
            controls::FillSolid(dc, selected, GetSysColor(COLOR_HIGHLIGHT));
        }
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ControlTextColor(hwnd));
        // ETO_CLIPPED keeps the text inside the insets and the frame lines.
        ExtTextOutW(dc, left, top, ETO_CLIPPED, &text, shown.c_str(),
                    static_cast<UINT>(shown.size()), nullptr);
        if (GetFocus() == hwnd && enabled) {
            const int caret = xAt(state->model.Caret());
            RECT bar{caret, top, caret + line, top + metrics.tmHeight};
            // The caret bar is drawn only when it lies within the text rectangle.
            if (bar.left >= text.left && bar.left <= text.right) {
                controls::FillSolid(dc, bar, GetSysColor(COLOR_WINDOWTEXT));
            }
        }
        SelectObject(dc, oldFont);
    }
    EndPaint(hwnd, &paint);
}

// The character boundary nearest to `x` in client coordinates.
std::size_t PositionAt(HWND hwnd, const EditState& state, int x) {
    const std::u16string shown = Shown(state);
    // The client x is turned into an offset into the whole text by removing the inset and adding
    // the scroll.
    const int target = x - Inset() + state.scroll;
    std::size_t best = 0;
    int bestDistance = std::abs(target);
    // Every prefix is measured in turn. With prefix widths 0, 7 and 14 and a target of 10, the
    // distances are 10, 3 and 4, so the position is 1. Because the comparison is strict, a tie
    // keeps the earlier boundary.
    for (std::size_t count = 1; count <= shown.size(); ++count) {
        const int distance = std::abs(WidthOf(hwnd, state, shown, count) - target);
        if (distance < bestDistance) {
            best = count;
            bestDistance = distance;
        }
    }
    return best;
}

LRESULT OnChar(HWND hwnd, EditState& state, char16_t character) {
    // A read-only field takes no characters.
    if (Style(hwnd) & ES_READONLY) {
        return 0;
    }
    if (character == kBackspace) {
        Apply(hwnd, state, state.model.Backspace());
    } else if (character >= 0x20 && character != 0x7F) {
        Apply(hwnd, state, state.model.Type(character, RulesOf(hwnd, state)));
    }
    // Enter, Escape and Tab belong to the dialog.
    return 0;
}

LRESULT OnKeyDown(HWND hwnd, EditState& state, WPARAM key) {
    // GetKeyState is negative while Shift is held down.
    const bool extend = GetKeyState(VK_SHIFT) < 0;
    switch (key) {
        case VK_LEFT:
            state.model.Move(-1, extend);
            break;
        case VK_RIGHT:
            state.model.Move(1, extend);
            break;
        case VK_HOME:
            state.model.Home(extend);
            break;
        case VK_END:
            state.model.End(extend);
            break;
        case VK_DELETE:
            // Delete goes through Apply, which repaints and notifies itself, so it returns before
            // CaretMoved.
            if (!(Style(hwnd) & ES_READONLY)) {
                Apply(hwnd, state, state.model.Delete());
            }
            return 0;
        default:
            return 0;
    }
    CaretMoved(hwnd, state);
    return 0;
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The text is the control's own: these never reach the common handling.
    EditState* state = State(hwnd);
    switch (message) {
        case WM_CREATE: {
            // Created here and handed to AttachControlState before anything reads it.
            auto* created = new EditState;
            controls::AttachControlState(hwnd, created);
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            // The password choice is taken from the style only here; later changes come through
            // EM_SETPASSWORDCHAR.
            created->passwordChar = (Style(hwnd) & ES_PASSWORD) ? kDefaultPasswordChar : 0;
            created->model.SetText(create && create->lpszName ? create->lpszName : u"");
            // The creation text is stored as shown, as TextChanged does, but without notifying the
            // parent.
            DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Shown(*created).c_str()));
            return 0;
        }
        case WM_SETTEXT:
            if (state == nullptr) {
                return FALSE;
            }
            // A null text is taken as empty. The caret and the scroll go back to the start, and
            // byUser is false, so the modified flag is left alone while EN_CHANGE still goes out.
            state->model.SetText(lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"");
            state->scroll = 0;
            TextChanged(hwnd, *state, false);
            return TRUE;
        case WM_GETTEXT: {
            auto* out = reinterpret_cast<LPWSTR>(lParam);
            if (state == nullptr || out == nullptr || wParam == 0) {
                return 0;
            }
            const std::u16string& text = state->model.Text();
            // wParam counts the terminator: a buffer of 4 with "hello" receives "hel", and 3 is
            // returned.
            const std::size_t count = std::min<std::size_t>(text.size(), wParam - 1);
            std::copy_n(text.begin(), count, out);
            out[count] = 0;
            return static_cast<LRESULT>(count);
        }
        case WM_GETTEXTLENGTH:
            // The length of the real text, which password fields report too.
            return state ? static_cast<LRESULT>(state->model.Text().size()) : 0;
        default:
            break;
    }
    if (auto handled =
            controls::HandleControlBasics<EditState>(hwnd, message, wParam, lParam, Paint)) {
        return *handled;
    }
    if (state == nullptr) {
        // Messages that arrive before the state exists get only default handling.
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    switch (message) {
        case WM_GETDLGCODE:
            // Up and down stay with the dialog, which moves between fields with them.
            return DLGC_WANTCHARS | DLGC_HASSETSEL;
        case WM_SETFOCUS:
            InvalidateRect(hwnd, nullptr, TRUE);
            Notify(hwnd, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            InvalidateRect(hwnd, nullptr, TRUE);
            Notify(hwnd, EN_KILLFOCUS);
            return 0;
        case WM_CHAR:
            return OnChar(hwnd, *state, static_cast<char16_t>(wParam));
        case WM_KEYDOWN:
            return OnKeyDown(hwnd, *state, wParam);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetFocus(hwnd);
            // Both ends go to the clicked position, so a click or double click only places the
            // caret and drops any selection.
            state->model.Select(static_cast<long>(PositionAt(hwnd, *state, GET_X_LPARAM(lParam))),
                                static_cast<long>(PositionAt(hwnd, *state, GET_X_LPARAM(lParam))));
            CaretMoved(hwnd, *state);
            return 0;
        case EM_GETSEL: {
            const auto [start, end] = state->model.Selection();
            // Either out pointer may be null; the ones given receive the full positions.
            if (auto* out = reinterpret_cast<DWORD*>(wParam)) {
                *out = static_cast<DWORD>(start);
            }
            if (auto* out = reinterpret_cast<DWORD*>(lParam)) {
                *out = static_cast<DWORD>(end);
            }
            // The return value packs 16-bit halves: a selection ending at 70000 reports 0xFFFF
            // there, while the pointer gets 70000.
            return MAKELONG(std::min<std::size_t>(start, 0xFFFF),
                            std::min<std::size_t>(end, 0xFFFF));
        }
        case EM_SETSEL:
            // Cast through int so that an all-ones WPARAM becomes -1, which Select reads as the
            // end of the text or, for the start, as dropping the selection.
            state->model.Select(static_cast<long>(static_cast<int>(wParam)),
                                static_cast<long>(static_cast<int>(lParam)));
            CaretMoved(hwnd, *state);
            return 0;
        case EM_REPLACESEL: {
            // The program's own text: the limit holds, the number rule does not.
            EditRules rules = RulesOf(hwnd, *state);
            rules.digitsOnly = false;
            Apply(hwnd, *state,
                  state->model.Replace(lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"", rules));
            return 0;
        }
        case EM_LIMITTEXT:
            // A zero restores the default limit. Text already longer than a new limit is kept.
            state->limit = wParam == 0 ? kDefaultEditLimit : static_cast<std::size_t>(wParam);
            return 0;
        case EM_GETLIMITTEXT:
            return static_cast<LRESULT>(state->limit);
        case EM_SETPASSWORDCHAR:
            state->passwordChar = static_cast<char16_t>(wParam);
            // The text is redisplayed with the new character; zero shows it plainly. The modified
            // flag stays as it was.
            TextChanged(hwnd, *state, false);
            return 0;
        case EM_GETPASSWORDCHAR:
            return state->passwordChar;
        case EM_GETMODIFY:
            return state->modified ? TRUE : FALSE;
        case EM_SETMODIFY:
            state->modified = wParam != 0;
            return 0;
        case EM_SETREADONLY:
            // Only the style bit changes. OnChar, OnKeyDown and Paint read the style each time, so
            // the change takes effect at once.
            SetWindowLongW(
                hwnd, GWL_STYLE,
                static_cast<LONG>(wParam ? Style(hwnd) | ES_READONLY : Style(hwnd) & ~ES_READONLY));
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

bool RegisterEditClass() {
    // CS_DBLCLKS lets double clicks arrive as WM_LBUTTONDBLCLK, which is handled like a button
    // press.
    return controls::RegisterShellClass({kEditClass, EditProc, CS_DBLCLKS, kControlExtraBytes});
}

}  // namespace platform::dialog
