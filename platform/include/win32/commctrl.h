// Common controls: initialisation, the toolbar control and image lists.
// Declared by us from the documented meaning of each name and value.
#pragma once

#include "win32/types.h"

// cbSize-style header of two DWORDs, so dwSize is 4 + 4 = 8 bytes; dwICC holds ICC_ bits ORed
// together, e.g. ICC_BAR_CLASSES | ICC_PROGRESS_CLASS = 0x0024.
struct INITCOMMONCONTROLSEX {
    DWORD dwSize;  // 8
    DWORD dwICC;
};
using LPINITCOMMONCONTROLSEX = INITCOMMONCONTROLSEX*;

constexpr DWORD ICC_LISTVIEW_CLASSES = 0x0001;
constexpr DWORD ICC_TREEVIEW_CLASSES = 0x0002;
constexpr DWORD ICC_BAR_CLASSES = 0x0004;
constexpr DWORD ICC_TAB_CLASSES = 0x0008;
constexpr DWORD ICC_UPDOWN_CLASS = 0x0010;
constexpr DWORD ICC_PROGRESS_CLASS = 0x0020;
constexpr DWORD ICC_DATE_CLASSES = 0x0100;

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);
void InitCommonControls();

// --- Image lists -------------------------------------------------------------------------

constexpr UINT ILC_COLOR = 0x0000;
// ILC_MASK is bit 0 and ORs with one colour depth, whose value is the bit count in hex: 0x10 = 16,
// 0x18 = 24, 0x20 = 32, so ILC_COLOR16 | ILC_MASK = 0x11.
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;
// Both lie above the low three bytes an RGB colour uses, so neither can match a real colour.
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;

HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// Adds as many images as the bitmap is wide; returns the index of the first, or -1. With
// ILC_MASK, white pixels of `mask` are transparent.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor);
int ImageList_GetImageCount(HIMAGELIST list);
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color);
COLORREF ImageList_GetBkColor(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
BOOL ImageList_Remove(HIMAGELIST list, int index);  // -1 removes every image

// --- Toolbar -----------------------------------------------------------------------------

inline constexpr char16_t TOOLBARCLASSNAMEW[] = u"ToolbarWindow32";

// Common control styles
constexpr DWORD CCS_TOP = 0x0001;
// CCS_BOTTOM (0x3) contains the bits of CCS_TOP (0x1) and CCS_NOMOVEY (0x2), so test the two low
// bits together, not one bit alone.
constexpr DWORD CCS_NOMOVEY = 0x0002;
constexpr DWORD CCS_BOTTOM = 0x0003;
constexpr DWORD CCS_NORESIZE = 0x0004;
constexpr DWORD CCS_NOPARENTALIGN = 0x0008;
constexpr DWORD CCS_NODIVIDER = 0x0040;
// These are DWORD window styles; the BYTE TBSTYLE_ values below are per-button styles in
// TBBUTTON.fsStyle and share only the prefix.
constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
constexpr DWORD TBSTYLE_WRAPABLE = 0x0200;
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD TBSTYLE_LIST = 0x1000;

// Button states and styles
constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;
constexpr BYTE TBSTATE_INDETERMINATE = 0x10;
constexpr BYTE TBSTATE_WRAP = 0x20;
// TBSTYLE_BUTTON is zero, meaning no other style bit; a checkable button in a group is
// TBSTYLE_CHECK | TBSTYLE_GROUP = 0x06.
constexpr BYTE TBSTYLE_BUTTON = 0x00;
constexpr BYTE TBSTYLE_SEP = 0x01;
constexpr BYTE TBSTYLE_CHECK = 0x02;
constexpr BYTE TBSTYLE_GROUP = 0x04;
constexpr BYTE TBSTYLE_DROPDOWN = 0x08;
constexpr BYTE TBSTYLE_AUTOSIZE = 0x10;
// Placed in iBitmap or iImage for a button that shows no image.
constexpr int I_IMAGENONE = -2;

// On the 32-bit device the fields take 4 + 4 + 1 + 1 + 2 + 4 + 4 = 20 bytes, with bReserved
// keeping dwData on a 4-byte boundary; with 8-byte pointers dwData moves to offset 16 and sizeof
// becomes 32, so the device size is kept apart.
struct TBBUTTON {
    int iBitmap;
    int idCommand;
    BYTE fsState;
    BYTE fsStyle;
    BYTE bReserved[2];
    DWORD_PTR dwData;
    INT_PTR iString;  // a text pointer, or -1 for none
};
using LPTBBUTTON = TBBUTTON*;
using LPCTBBUTTON = const TBBUTTON*;
constexpr UINT kDeviceTbButtonSize = 20;

// Each bit names the TBBUTTONINFOW fields read or written: TBIF_TEXT | TBIF_STATE = 0x6 uses
// pszText, cchText and fsState.
constexpr DWORD TBIF_IMAGE = 0x0001;
constexpr DWORD TBIF_TEXT = 0x0002;
constexpr DWORD TBIF_STATE = 0x0004;
constexpr DWORD TBIF_STYLE = 0x0008;
constexpr DWORD TBIF_LPARAM = 0x0010;
constexpr DWORD TBIF_COMMAND = 0x0020;
constexpr DWORD TBIF_SIZE = 0x0040;

// On the 32-bit device: 4 + 4 + 4 + 4 + 1 + 1 + 2 + 4 + 4 + 4 = 32 bytes, matching
// kDeviceTbButtonInfoSize.
struct TBBUTTONINFOW {
    UINT cbSize;  // sizeof(TBBUTTONINFOW), or 32 as on the 32-bit device
    DWORD dwMask;
    int idCommand;
    int iImage;
    BYTE fsState;
    BYTE fsStyle;
    WORD cx;
    DWORD_PTR lParam;
    LPWSTR pszText;
    int cchText;
};
using LPTBBUTTONINFOW = TBBUTTONINFOW*;
constexpr UINT kDeviceTbButtonInfoSize = 32;

// Toolbar messages count up from 0x0400, so TB_ENABLEBUTTON is 0x0401 and TB_ADDBUTTONSW is
// 0x0444.
constexpr UINT TB_ENABLEBUTTON = 0x0400 + 1;
constexpr UINT TB_CHECKBUTTON = 0x0400 + 2;
constexpr UINT TB_PRESSBUTTON = 0x0400 + 3;
constexpr UINT TB_HIDEBUTTON = 0x0400 + 4;
constexpr UINT TB_ISBUTTONENABLED = 0x0400 + 9;
constexpr UINT TB_SETSTATE = 0x0400 + 17;
constexpr UINT TB_GETSTATE = 0x0400 + 18;
constexpr UINT TB_DELETEBUTTON = 0x0400 + 22;
constexpr UINT TB_GETBUTTON = 0x0400 + 23;
constexpr UINT TB_BUTTONCOUNT = 0x0400 + 24;
constexpr UINT TB_COMMANDTOINDEX = 0x0400 + 25;
constexpr UINT TB_GETITEMRECT = 0x0400 + 29;
constexpr UINT TB_BUTTONSTRUCTSIZE = 0x0400 + 30;
constexpr UINT TB_SETBUTTONSIZE = 0x0400 + 31;
constexpr UINT TB_SETBITMAPSIZE = 0x0400 + 32;
constexpr UINT TB_AUTOSIZE = 0x0400 + 33;
constexpr UINT TB_SETINDENT = 0x0400 + 47;
constexpr UINT TB_SETIMAGELIST = 0x0400 + 48;
constexpr UINT TB_GETIMAGELIST = 0x0400 + 49;
constexpr UINT TB_SETDISABLEDIMAGELIST = 0x0400 + 54;
constexpr UINT TB_GETDISABLEDIMAGELIST = 0x0400 + 55;
constexpr UINT TB_GETBUTTONINFOW = 0x0400 + 63;
constexpr UINT TB_SETBUTTONINFOW = 0x0400 + 64;
constexpr UINT TB_INSERTBUTTONW = 0x0400 + 67;
constexpr UINT TB_ADDBUTTONSW = 0x0400 + 68;
// The unsuffixed names are the wide-character messages; there are no narrow-character ones.
constexpr UINT TB_GETBUTTONINFO = TB_GETBUTTONINFOW;
constexpr UINT TB_SETBUTTONINFO = TB_SETBUTTONINFOW;
constexpr UINT TB_INSERTBUTTON = TB_INSERTBUTTONW;
constexpr UINT TB_ADDBUTTONS = TB_ADDBUTTONSW;

// The toolbar is created with `buttonCount` buttons; bitmaps are not supported (pass 0 and
// null: images come from image lists). `buttonStructSize` is sizeof(TBBUTTON) or 20.
HWND CreateToolbarEx(HWND parent, DWORD style, UINT id, int bitmapCount, HINSTANCE bitmapInstance,
                     UINT_PTR bitmapId, LPCTBBUTTON buttons, int buttonCount, int buttonWidth,
                     int buttonHeight, int bitmapWidth, int bitmapHeight, UINT buttonStructSize);
