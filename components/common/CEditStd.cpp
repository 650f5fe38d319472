/*
 * A custom-drawn edit control. It keeps its content in buffer_, a sequence of character and
 * picture items with a caret. layout_ wraps that content into lines, scroller_ scrolls them, and
 * Paint draws them. WindowProc ties the window to the object at WM_CREATE and unties it at
 * WM_NCDESTROY; every message in between goes to OnMessage. Content edits go through
 * ContentChanged, which re-lays out, mirrors the plain text as window text, keeps the caret
 * visible and, for user edits, sends EN_CHANGE to the parent. Caret-only moves go through
 * CaretMoved.
 */
#include "CEditStd.h"

#include <algorithm>
#include <climits>

#include "CCharItem.h"
#include "CGIFItem.h"
#include "WidgetClass.h"
#include "WidgetMetrics.h"
#include "win32/dialog.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace {

constexpr LPCWSTR kClassName = u"CEditStd";
constexpr int kDefaultPoints = 9;
constexpr const char16_t* kDefaultFace = u"Tahoma";
constexpr int kMargin = 2;  // around the text, at 96 dpi

}  // namespace

// DestroyWindow runs WM_NCDESTROY while the object is still alive, which clears window_. The font
// is deleted only after the window can no longer paint with it.
CEditStd::~CEditStd() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
}

// Returns 1 on success, or 0 when class registration or window creation fails. id_ is the control
// id that ContentChanged sends with EN_CHANGE.
int CEditStd::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
    if (!RegisterWidgetClass(kClassName, WindowProc)) {
        return 0;
    }
    id_ = id;
    return CreateWidgetWindow(kClassName, style, rect, parent, id, this) != nullptr ? 1 : 0;
}

LRESULT CALLBACK CEditStd::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The object arrives as the creation parameter and is stored in GWL_USERDATA so later messages
    // can find it. ContentChanged(false) lays out any content set before the window existed,
    // without notifying the parent.
    if (message == WM_CREATE) {
        auto* edit =
            static_cast<CEditStd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(edit));
        edit->window_ = window;
        edit->scroller_.Attach(window);
        edit->ContentChanged(false);
        return 0;
    }
    auto* edit = reinterpret_cast<CEditStd*>(GetWindowLongW(window, GWL_USERDATA));
    // Messages that arrive before WM_CREATE have no object stored yet and get default handling.
    if (edit == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        // Clearing both links lets the object outlive its window: with window_ null, layout, caret
        // and change handling all return early.
        SetWindowLongW(window, GWL_USERDATA, 0);
        edit->window_ = nullptr;
        edit->scroller_.Attach(nullptr);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return edit->OnMessage(message, wParam, lParam);
}

LRESULT CEditStd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_GETDLGCODE:
            // Enter, the pad and Back edit the text rather than work the dialog.
            return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
        case WM_CHAR:
            OnChar(static_cast<WCHAR>(wParam));
            return 0;
        case WM_KEYDOWN:
            OnKey(static_cast<UINT>(wParam));
            return 0;
        case WM_LBUTTONDOWN:
            OnTap(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_VSCROLL:
            scroller_.OnVScroll(wParam);
            return 0;
        case WM_SIZE:
            // A new width rewraps the lines, after which the caret's line is kept within the new
            // height.
            Relayout();
            CaretMoved();
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
            // Focus decides whether the caret is drawn and enablement decides the colours, so the
            // whole client area is repainted. FALSE is passed because Paint fills the background
            // itself.
            InvalidateRect(window_, nullptr, FALSE);
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void CEditStd::SetFont(const CString& face, int height) {
    // Drops the font and the cached widths, since both depend on the face and height. The new font
    // is created lazily by Font().
    fontDescription_ = FontDescription{height, face};
    if (font_ != nullptr) {
        DeleteObject(font_);
        font_ = nullptr;
    }
    charWidths_.clear();
    if (window_ != nullptr) {
        Relayout();
        CaretMoved();
    }
}

HFONT CEditStd::Font() {
    if (font_ == nullptr) {
        // Without SetFont, the control uses Tahoma at 9 points. lineHeight_ is set only here and
        // is at least 1, so Relayout and Paint select Font() before they read it.
        font_ = CreateScreenFont(fontDescription_.value_or(
            FontDescription{PointsToFontHeight(kDefaultPoints), kDefaultFace}));
        lineHeight_ = std::max(FontLineHeight(font_), 1);
    }
    return font_;
}

CString CEditStd::GetText() const {
    return buffer_.Items().GetText();
}

CItems CEditStd::GetData() const {
    return buffer_.Items();
}

int CEditStd::GetCurrentPos() const {
    return buffer_.Caret();
}

void CEditStd::SetData(const CItems& items, int caret) {
    // Not a user edit, so the parent gets no EN_CHANGE.
    buffer_.Set(items, caret);
    ContentChanged(false);
}

void CEditStd::ResetText() {
    buffer_.Clear();
    ContentChanged(false);
}

// Returns 1 when the picture loads and is inserted at the caret. Otherwise the code is typed as
// plain characters and 0 is returned, with EN_CHANGE sent only if the code had any characters.
int CEditStd::InsertGIF(const CString& file, const CString& code) {
    auto picture = std::make_unique<CGIFItem>();
    if (picture->GetImage().Load(file) != 0) {
        picture->SetAlias(code);
        buffer_.Insert(std::move(picture));
        ContentChanged(true);
        return 1;
    }
    // The pick is not lost: its code reads the same to the peer.
    for (const WCHAR ch : code.Str()) {
        buffer_.Type(ch);
    }
    if (!code.IsEmpty()) {
        ContentChanged(true);
    }
    return 0;
}

void CEditStd::Enable(BOOL enable) {
    EnableWindow(window_, enable);
}

void CEditStd::SetFocus() {
    // Without a window there is nothing to focus; SetFocus(null) would take the focus away.
    if (window_ != nullptr) {
        ::SetFocus(window_);
    }
}

void CEditStd::OnChar(WCHAR ch) {
    switch (ch) {
        case u'\b':
            // Notifies the parent only when the buffer reports that something was removed.
            if (buffer_.Backspace()) {
                ContentChanged(true);
            }
            return;
        case u'\r':
        case u'\n':
            buffer_.BreakLine();
            ContentChanged(true);
            return;
        default:
            // Other control characters (Escape, Tab) are keys, not text.
            if (ch < u' ' || ch == 0x7F) {
                return;
            }
            buffer_.Type(ch);
            ContentChanged(true);
            return;
    }
}

void CEditStd::OnKey(UINT key) {
    // Caret and line are taken before the move. Up and Down keep the caret's x on the neighbouring
    // line, and do nothing on the first or last line.
    const int caret = buffer_.Caret();
    const int line = layout_.LineOf(caret);
    const int lines = static_cast<int>(layout_.Lines().size());
    bool moved = false;
    switch (key) {
        case VK_LEFT:
            moved = buffer_.Left();
            break;
        case VK_RIGHT:
            moved = buffer_.Right();
            break;
        case VK_UP:
            moved = line > 0 && buffer_.MoveTo(layout_.PositionOnLine(line - 1, layout_.X(caret)));
            break;
        case VK_DOWN:
            moved = line + 1 < lines &&
                    buffer_.MoveTo(layout_.PositionOnLine(line + 1, layout_.X(caret)));
            break;
        case VK_HOME:
            // Home and End ask for an x far to the left or right of any glyph on the caret's line.
            moved = buffer_.MoveTo(layout_.PositionOnLine(line, INT_MIN / 2));
            break;
        case VK_END:
            moved = buffer_.MoveTo(layout_.PositionOnLine(line, INT_MAX / 2));
            break;
        case VK_DELETE:
            if (buffer_.Delete()) {
                ContentChanged(true);
            }
            return;
        default:
            return;
    }
    // Repaints only when the buffer reports that the caret actually moved.
    if (moved) {
        CaretMoved();
    }
}

void CEditStd::OnTap(int x, int y) {
    if (GetFocus() != window_) {
        ::SetFocus(window_);
    }
    const RECT area = TextArea();
    // Maps the tap into layout coordinates by subtracting the text area's origin and adding the
    // scroll offset. For example, y 50 with the area top at 2 and a scroll of 30 gives 78.
    if (buffer_.MoveTo(layout_.PositionAt(x - area.left, y - area.top + scroller_.Position()))) {
        CaretMoved();
    }
}

void CEditStd::ContentChanged(bool byUser) {
    if (window_ == nullptr) {
        return;
    }
    // Relayout must come first, because CaretMoved reads line positions from layout_. The window
    // text mirrors the plain text so GetWindowText sees it.
    Relayout();
    MirrorWindowText(window_, GetText());
    CaretMoved();
    if (byUser) {
        SendMessageW(GetParent(window_), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id_), EN_CHANGE),
                     reinterpret_cast<LPARAM>(window_));
    }
}

void CEditStd::CaretMoved() {
    if (window_ == nullptr) {
        return;
    }
    // Scrolls so the caret's line, plus the margin above and below, is visible, then repaints.
    const EditLayout::Line& line =
        layout_.Lines()[static_cast<std::size_t>(layout_.LineOf(buffer_.Caret()))];
    const int margin = ScaleForScreen(kMargin);
    scroller_.KeepVisible(line.top, line.top + line.height + 2 * margin);
    InvalidateRect(window_, nullptr, FALSE);
}

RECT CEditStd::TextArea() const {
    RECT client{};
    GetClientRect(window_, &client);
    const int margin = ScaleForScreen(kMargin);
    // Shrinks the client area by the margin on each side. std::max stops the right and bottom from
    // falling below the left and top: a client width of 3 with a margin of 2 gives left 2 and
    // right max(2, 1) = 2, an empty area.
    return {client.left + margin, client.top + margin,
            std::max(client.left + margin, client.right - margin),
            std::max(client.top + margin, client.bottom - margin)};
}

// Widths are cached per character until SetFont clears them; the caller must have Font() selected
// into dc.
int CEditStd::CharWidth(HDC dc, WCHAR ch) {
    const auto known = charWidths_.find(ch);
    if (known != charWidths_.end()) {
        return known->second;
    }
    const int width = CCharItem(ch).GetSize(dc).cx;
    charWidths_.emplace(ch, width);
    return width;
}

EditGlyph CEditStd::GlyphOf(HDC dc, int index) {
    using Kind = EditGlyph::Kind;
    const CItems& items = buffer_.Items();
    // Pictures report their own size. CR is hidden and LF ends a line, both with zero width.
    // Blanks are marked so the layout may break after them. Every text glyph is lineHeight_ tall.
    if (items.GetTypeAt(index) != CItem::kCharType) {
        const SIZE size = buffer_.ItemAt(index)->GetSize(dc);
        return {Kind::Picture, size.cx, size.cy};
    }
    const WCHAR ch = items.GetCharAt(index);
    if (ch == u'\r') {
        return {Kind::Hidden, 0, lineHeight_};
    }
    if (ch == u'\n') {
        return {Kind::LineFeed, 0, lineHeight_};
    }
    return {CCharItem::IsBlank(ch) ? Kind::Blank : Kind::Char, CharWidth(dc, ch), lineHeight_};
}

void CEditStd::Relayout() {
    if (window_ == nullptr) {
        return;
    }
    // Measures with a temporary DC holding Font(), and restores the previous object before
    // releasing it. The wrap width is the text area's width. The scroll height adds the margins
    // above and below, and one line height is the scroll step.
    HDC dc = GetDC(window_);
    HGDIOBJ previous = SelectObject(dc, Font());
    const int count = buffer_.Items().GetCount();
    std::vector<EditGlyph> glyphs;
    glyphs.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        glyphs.push_back(GlyphOf(dc, i));
    }
    SelectObject(dc, previous);
    ReleaseDC(window_, dc);
    const RECT area = TextArea();
    layout_.Lay(glyphs, area.right - area.left, lineHeight_);
    scroller_.SetContent(layout_.Height() + 2 * ScaleForScreen(kMargin), lineHeight_);
}

void CEditStd::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    RECT client{};
    GetClientRect(window_, &client);
    const bool enabled = IsWindowEnabled(window_) != FALSE;
    // The background colour follows enablement, and clipping keeps drawing inside the text area.
    // Lines above the area are skipped, and the loop stops at the first line that starts below it.
    FillRect(dc, &client, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    const RECT area = TextArea();
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    HGDIOBJ previousFont = SelectObject(dc, Font());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    const int origin = area.top - scroller_.Position();
    for (const EditLayout::Line& line : layout_.Lines()) {
        const int top = origin + line.top;
        if (top >= area.bottom) {
            break;
        }
        if (top + line.height > area.top) {
            PaintLine(dc, line, top);
        }
    }
    // The caret is drawn only while focused: one line height tall, ending at its line's bottom,
    // and at least one pixel wide.
    if (GetFocus() == window_) {
        const EditLayout::Line& line =
            layout_.Lines()[static_cast<std::size_t>(layout_.LineOf(buffer_.Caret()))];
        const int x = area.left + layout_.X(buffer_.Caret());
        const int bottom = origin + line.top + line.height;
        const RECT caret{x, bottom - lineHeight_, x + std::max(1, ScaleForScreen(1)), bottom};
        FillRect(dc, &caret, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
    SelectObject(dc, previousFont);
    EndPaint(window_, &paint);
}

// One run of characters between pictures and line ends is one string on the screen, drawn at the
// positions the layout gave each character.
void CEditStd::PaintLine(HDC dc, const EditLayout::Line& line, int top) {
    const CItems& items = buffer_.Items();
    const int left = TextArea().left;
    const int bottom = top + line.height;
    std::u16string run;
    int runStart = 0;
    // runAdvances_ carries the cached width of each character to ExtTextOutW, so glyphs land where
    // the layout measured them.
    runAdvances_.clear();
    auto flush = [&] {
        if (!run.empty()) {
            // Text is drawn one line height above the line's bottom, and pictures sit on that same
            // bottom at bottom minus their height.
            ExtTextOutW(dc, left + layout_.X(runStart), bottom - lineHeight_, 0, nullptr,
                        run.c_str(), static_cast<UINT>(run.size()), runAdvances_.data());
        }
        run.clear();
        runAdvances_.clear();
    };
    for (int i = line.first; i < line.end; ++i) {
        if (items.GetTypeAt(i) != CItem::kCharType) {
            flush();
            CItem* picture = buffer_.ItemAt(i);
            const SIZE size = picture->GetSize(dc);
            picture->Draw(window_, dc, {left + layout_.X(i), bottom - size.cy});
            continue;
        }
        const WCHAR ch = items.GetCharAt(i);
        if (ch == u'\r' || ch == u'\n') {
            flush();
            continue;
        }
        if (run.empty()) {
            runStart = i;
        }
        run += ch;
        runAdvances_.push_back(CharWidth(dc, ch));
    }
    // Draws the run that reaches the end of the line.
    flush();
}
