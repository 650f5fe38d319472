// A multi-line input box for text with inline pictures, as the conversation window's input line
// uses it.
//
// Typing (WM_CHAR) inserts characters at the caret; Enter inserts a line break, kept as a carriage
// return followed by a line feed; Backspace (also the Back key handed on as Backspace) and Delete
// remove the item before or after the caret. Left/Right move the caret one item (a line break
// counts as one), Up/Down one line, Home/End to the ends of the line; a tap puts the caret where it
// lands. Lines wrap at blanks and around pictures, and the box scrolls to keep the caret in view.
//
// Every change the user makes (typing, deleting, InsertGIF) is reported to the parent as WM_COMMAND
// with MAKEWPARAM(id, EN_CHANGE) and the box's window as lParam. Changes made through ResetText and
// SetData are not reported: they restore content rather than edit it.
//
// The window's text (WM_GETTEXT, and the window tree of a dump) is GetText.
//
//     CEditStd input;
//     input.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, rect, dialog, 110);
//     input.SetFont(u"Tahoma", -12);
//     input.InsertGIF(u"\\Program Files\\NUV\\Smilies\\Animated\\ab.gif", u":-)");
//     CString text = input.GetText();  // "...:-)"
//     CItems saved = input.GetData();  // later: input.SetData(saved, caret)
//     int caret = input.GetCurrentPos();
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "CItems.h"
#include "CString.h"
#include "EditBuffer.h"
#include "EditLayout.h"
#include "FontDescription.h"
#include "VerticalScroller.h"
#include "win32/types.h"

class CEditStd {
  public:
    CEditStd() = default;
    virtual ~CEditStd();
    CEditStd(const CEditStd&) = delete;
    CEditStd& operator=(const CEditStd&) = delete;

    // Creates the box as a child of `parent` with control id `id`; 1 on success, else 0. The
    // content and the font survive the window: a box created again shows them.
    int Create(DWORD style, const RECT& rect, HWND parent, UINT id);
    HWND GetHWND() const { return window_; }

    // The font of the text (face name, LOGFONTW height: negative = character height in pixels).
    // Pictures keep their own size.
    void SetFont(const CString& face, int height);

    // The content as plain text: characters as they are, line breaks as "\r\n", every picture as
    // its code.
    CString GetText() const;
    // A copy of the items (characters and pictures) and the caret position: the item index before
    // which the next item goes (0 .. item count).
    CItems GetData() const;
    int GetCurrentPos() const;
    // Replaces the content with a copy of `items` and puts the caret at `caret` (clipped to the
    // items; a caret inside a line break goes before it).
    void SetData(const CItems& items, int caret);
    // Empties the box.
    void ResetText();
    // Inserts a picture at the caret, loaded from the device path `file`, standing for `code` in
    // GetText. Returns 1; when the picture cannot be loaded its code is inserted as text instead
    // and 0 is returned.
    int InsertGIF(const CString& file, const CString& code);

    void Enable(BOOL enable);
    void SetFocus();

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnChar(WCHAR ch);
    void OnKey(UINT key);
    void OnTap(int x, int y);
    void Paint();
    void PaintLine(HDC dc, const EditLayout::Line& line, int top);

    // After the content changed: new layout, window text, caret in view, repaint; with `byUser` the
    // parent hears of it.
    void ContentChanged(bool byUser);
    // After only the caret moved.
    void CaretMoved();
    void Relayout();
    EditGlyph GlyphOf(HDC dc, int index);
    int CharWidth(HDC dc, WCHAR ch);
    RECT TextArea() const;
    HFONT Font();

    EditBuffer buffer_;
    EditLayout layout_;
    VerticalScroller scroller_;
    HWND window_ = nullptr;
    UINT id_ = 0;
    std::optional<FontDescription> fontDescription_;  // none: the default font
    HFONT font_ = nullptr;
    int lineHeight_ = 0;
    std::unordered_map<WCHAR, int> charWidths_;  // of the current font
    std::vector<int> runAdvances_;               // reused while painting
};
