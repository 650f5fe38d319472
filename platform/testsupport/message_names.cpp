/*
 * Turns a window message number into readable text for sequence reports. A fixed table of named
 * messages is searched first, then messages in the WM_USER range are written relative to WM_USER,
 * and any other number is written as zero-padded hex.
 */
#include <iomanip>
#include <sstream>

#include "message_sequence.h"

namespace message_sequence {
namespace {

// One table row: a message number and the string literal printed for it, which lets the table be
// constexpr.
struct Named {
    UINT message;
    const char* name;
};

// The messages tests talk about; others print as numbers.
constexpr Named kNames[] = {
    {WM_CREATE, "WM_CREATE"},
    {WM_DESTROY, "WM_DESTROY"},
    {WM_MOVE, "WM_MOVE"},
    {WM_SIZE, "WM_SIZE"},
    {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"},
    {WM_ENABLE, "WM_ENABLE"},
    {WM_SETTEXT, "WM_SETTEXT"},
    {WM_PAINT, "WM_PAINT"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_QUIT, "WM_QUIT"},
    {WM_ERASEBKGND, "WM_ERASEBKGND"},
    {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
    {WM_SETFONT, "WM_SETFONT"},
    {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
    {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
    {WM_NOTIFY, "WM_NOTIFY"},
    {WM_CONTEXTMENU, "WM_CONTEXTMENU"},
    {WM_NCCREATE, "WM_NCCREATE"},
    {WM_NCDESTROY, "WM_NCDESTROY"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_CHAR, "WM_CHAR"},
    {WM_INITDIALOG, "WM_INITDIALOG"},
    {WM_COMMAND, "WM_COMMAND"},
    {WM_TIMER, "WM_TIMER"},
    {WM_HSCROLL, "WM_HSCROLL"},
    {WM_VSCROLL, "WM_VSCROLL"},
    {WM_INITMENUPOPUP, "WM_INITMENUPOPUP"},
    {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
    {WM_ENTERMENULOOP, "WM_ENTERMENULOOP"},
    {WM_EXITMENULOOP, "WM_EXITMENULOOP"},
    {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
    {WM_HOTKEY, "WM_HOTKEY"},
};

}  // namespace

// A linear search, so a named message never takes the numeric forms. WM_USER itself prints as
// plain "WM_USER", and WM_USER + 2 prints as "WM_USER+2". Unnamed system messages and numbers from
// WM_APP upward fall through to hex.
std::string MessageName(UINT message) {
    for (const Named& named : kNames) {
        if (named.message == message) {
            return named.name;
        }
    }
    std::ostringstream out;
    if (message >= WM_USER && message < WM_APP) {
        out << "WM_USER";
        if (message > WM_USER) {
            out << '+' << message - WM_USER;
        }
    } else {
        // setw(4) pads to at least four hex digits, so 0x10 prints as "0x0010"; wider values are
        // not cut.
        out << "0x" << std::hex << std::setw(4) << std::setfill('0') << message;
    }
    return out.str();
}

}  // namespace message_sequence
