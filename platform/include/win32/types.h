// Basic Win32/CE types, handles and helper functions used throughout the program.
// Everything here is declared by us from the documented meaning of each name.
#pragma once

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using INT = int;
using UINT = unsigned int;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using ATOM = WORD;
using COLORREF = DWORD;
using WCHAR = char16_t;
using CHAR = char;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPDWORD = DWORD*;
using LPBYTE = BYTE*;

// BOOL is an int, so Win32 calls may return any nonzero value for true; test against FALSE rather
// than for equality with TRUE.
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Handles are opaque pointers. GDI objects share HGDIOBJ (void*) so that any of them
// can be passed to SelectObject and DeleteObject.
using HANDLE = void*;
using HGDIOBJ = void*;
// Gives each handle its own pointer-to-incomplete-struct type, so passing an HDC where an HWND is
// expected fails to compile; the macro is undefined right after use.
#define NUV_DECLARE_HANDLE(name) \
    struct name##__;             \
    using name = name##__*
NUV_DECLARE_HANDLE(HWND);
NUV_DECLARE_HANDLE(HDC);
NUV_DECLARE_HANDLE(HBRUSH);
NUV_DECLARE_HANDLE(HPEN);
NUV_DECLARE_HANDLE(HFONT);
NUV_DECLARE_HANDLE(HBITMAP);
NUV_DECLARE_HANDLE(HRGN);
NUV_DECLARE_HANDLE(HICON);
NUV_DECLARE_HANDLE(HMENU);
NUV_DECLARE_HANDLE(HINSTANCE);
NUV_DECLARE_HANDLE(HRSRC);
NUV_DECLARE_HANDLE(HIMAGELIST);
NUV_DECLARE_HANDLE(HINTERNET_ROOT);
#undef NUV_DECLARE_HANDLE
using HCURSOR = HICON;
using HMODULE = HINSTANCE;

// All bits set, distinct from null: some calls fail with this value and others with null, so check
// each call against the one it returns.
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));

struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;

// A 64-bit count split in halves; join as (ULONGLONG)dwHighDateTime << 32 | dwLowDateTime before
// doing arithmetic on it.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID);

constexpr WORD LOWORD(DWORD_PTR v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD_PTR v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(DWORD_PTR v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(DWORD_PTR v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
// Joins two words: MAKELONG(0x5678, 0x1234) is 0x12345678; the result is a signed LONG, so a high
// word of 0x8000 or more makes it negative.
constexpr LONG MAKELONG(WORD lo, WORD hi) {
    return static_cast<LONG>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
// Goes through DWORD, so the 64-bit WPARAM is zero-extended; MAKELPARAM converts the signed LONG
// directly, so MAKELPARAM(0, 0xFFFF) sign-extends to a negative LPARAM.
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) {
    return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(lo, hi)));
}
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
// Signed, so points left of or above the origin come out negative: a low word of 0xFFFB gives -5
// where LOWORD gives 65531.
constexpr SHORT GET_X_LPARAM(LPARAM lp) { return static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lp))); }
constexpr SHORT GET_Y_LPARAM(LPARAM lp) { return static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lp))); }

// Red is the low byte: RGB(0x12, 0x34, 0x56) is 0x00563412, and GetRValue, GetGValue and GetBValue
// undo it.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// Resource names: small integers travel in the pointer's value.
inline LPCWSTR MAKEINTRESOURCEW(UINT_PTR id) { return reinterpret_cast<LPCWSTR>(id); }
// A name counts as an integer id when its value is below 0x10000; RESOURCE_ID keeps only the low
// 16 bits.
inline bool IS_INTRESOURCE(LPCWSTR name) { return (reinterpret_cast<UINT_PTR>(name) >> 16) == 0; }
inline WORD RESOURCE_ID(LPCWSTR name) { return static_cast<WORD>(reinterpret_cast<UINT_PTR>(name)); }
