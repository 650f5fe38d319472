// A grid of pictures to pick from, as the conversation window's smiley picker uses it.
//
// Each picture is added with the device file it comes from and the code (alias) it stands for. The
// pad moves the current picture (Left/Right one picture, Up/Down one row), Enter picks it; a tap
// picks the picture under the stylus. A pick sends WM_USER + 1 to the parent (wParam: the picture's
// index, lParam: the grid's window); the parent then reads GetCurrentItemFileName and
// GetCurrentItemAlias. The grid scrolls to keep the current picture in view. The window's text (and
// so the window tree of a dump) is the current picture's code.
//
//     CImageList picker;
//     picker.Create(WS_CHILD | WS_BORDER | WS_TABSTOP, rect, dialog, 111);
//     picker.AddImage(u"\\Program Files\\NUV\\Smilies\\Animated\\ab.gif", u":-)");
//     ... on WM_USER + 1:
//     input.InsertGIF(picker.GetCurrentItemFileName(), picker.GetCurrentItemAlias());
#pragma once

#include <vector>

#include "CGIFImage.h"
#include "CString.h"
#include "VerticalScroller.h"
#include "win32/types.h"
#include "win32/user.h"

class CImageList {
  public:
    // The message the parent gets on a pick.
    static constexpr UINT kPickMessage = WM_USER + 1;

    CImageList() = default;
    virtual ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // Creates the grid as a child of `parent` with control id `id`; 1 on success, else 0.
    int Create(DWORD style, const RECT& rect, HWND parent, UINT id);
    HWND GetHWND() const { return window_; }

    // Appends the picture of device file `file` standing for `code`. Returns 1, or 0 when the file
    // is not a loadable picture (then nothing is added).
    int AddImage(const CString& file, const CString& code);
    // Removes every picture; the first one added afterwards becomes current.
    void Clear();
    int GetImagesCount() const { return static_cast<int>(images_.size()); }
    // The current picture's file and code; empty when the grid holds none.
    CString GetCurrentItemFileName() const;
    CString GetCurrentItemAlias() const;

    void Enable(BOOL enable);
    void Show(BOOL show);
    void SetFocus();

  private:
    struct Picture {
        CString file;
        CString alias;
        CGIFImage image;
    };

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void OnKey(UINT key);
    void OnPress(int x, int y);
    void OnRelease(int x, int y);
    void Pick();
    void SetCurrent(int index);

    int Columns() const;
    int GridLeft() const;
    RECT CellRect(int index) const;  // client coordinates
    int CellAt(int x, int y) const;
    // After pictures, the size or the current picture changed.
    void Refresh();

    std::vector<Picture> images_;
    int current_ = 0;
    int cellSize_ = 0;  // grows with the largest picture
    int pressedCell_ = -1;
    HWND window_ = nullptr;
    VerticalScroller scroller_;
};
