/*
 * Runs the navigation bar, a topmost popup strip whose single file-scope BarState holds its
 * window, what the last paint showed, and the icon under the stylus. CreateNavigationBar registers
 * the class, makes the work area the screen below the strip, and arms a timer that fires on each
 * minute boundary. Paint lays out from the right: clock, then icons, then the title in whatever
 * width is left. The free width is the client width minus any other windows lying on the bar's
 * right end. RefreshNavigationBar compares the foreground window, its title and that covered width
 * with what was last shown, and asks for a paint only when one differs. A press on an icon
 * captures the stylus and sends the owner its callback; the release sends the second callback to
 * that same icon.
 */
#include "shell/navigation_bar.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/surface.h"
#include "shell/notification_area.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace platform::shell {

namespace {

// Every layout size below is given at this dpi and goes through Scaled. At 120 dpi the bar height
// becomes 26 * 120 / 96 = 32, because the integer division drops the .5.
constexpr int kBaseDpi = 96;
constexpr int kBarHeight = 26;
constexpr int kIconSize = 16;
constexpr int kIconGap = 4;
constexpr int kPadding = 4;
constexpr int kClockWidth = 44;  // "00:00" in the bar's bold font, with room to spare
constexpr int kFontHeight = 12;
// The only timer id the bar sets; WM_TIMER ignores any other id.
constexpr UINT_PTR kClockTimer = 1;
constexpr std::int64_t kMinuteMs = 60000;
constexpr COLORREF kBackground = RGB(0, 48, 140);
constexpr COLORREF kForeground = RGB(255, 255, 255);

// The shown* fields record what the latest paint or refresh displayed, so RefreshNavigationBar can
// tell whether anything changed. pressed keeps the icon hit on button-down, so the button-up goes
// to that icon wherever the stylus is lifted.
struct BarState {
    HWND window = nullptr;
    HWND shownForeground = nullptr;
    std::u16string shownTitle;
    int shownCovered = 0;
    std::optional<NotificationIcon> pressed;
};

// The one bar. CreateNavigationBar and DestroyNavigationBar reset it to defaults.
BarState bar;

int Scaled(int pixels) {
    return pixels * gdi::Display().dpi / kBaseDpi;
}

// Local time is a whole number of minutes off UTC, so the minute turns with UTC's.
UINT MsUntilNextMinute() {
    // Example: now % 60000 = 15000 gives 45000 ms. Exactly on a minute it gives 60000, never 0.
    const std::int64_t now = Clock::Get().UnixMs();
    return static_cast<UINT>(kMinuteMs - now % kMinuteMs);
}

std::u16string ForegroundTitle(HWND foreground) {
    // An empty title is shown when no window is foreground or when the bar itself is foreground.
    if (foreground == nullptr || foreground == bar.window) {
        return {};
    }
    // The buffer is one longer than the reported length to leave room for the terminator. It is
    // then cut to the count GetWindowTextW actually copied.
    std::u16string title(static_cast<std::size_t>(GetWindowTextLengthW(foreground)) + 1, u'\0');
    title.resize(static_cast<std::size_t>(
        GetWindowTextW(foreground, title.data(), static_cast<int>(title.size()))));
    return title;
}

std::u16string ClockText() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // Each field gives two digits, so hour 9 and minute 5 read "09:05".
    const auto digit = [](int value) { return static_cast<char16_t>(u'0' + value); };
    return {digit(now.wHour / 10), digit(now.wHour % 10), u':', digit(now.wMinute / 10),
            digit(now.wMinute % 10)};
}

// Passed to MeasureCovering through EnumWindows' LPARAM. covered accumulates across all enumerated
// windows.
struct CoveringSearch {
    HWND bar;
    int barWidth;
    int barHeight;
    int covered;
};

BOOL CALLBACK MeasureCovering(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<CoveringSearch*>(param);
    RECT rect{};
    // A window counts only if it lies within the bar's height band, reaches the bar's right edge,
    // and starts in the right half. Example: on a 240-wide bar, a window from x 210 to 240 and y 0
    // to 26 covers 30.
    if (window != search->bar && IsWindowVisible(window) && GetWindowRect(window, &rect) &&
        rect.top >= 0 && rect.bottom <= search->barHeight && rect.right >= search->barWidth &&
        rect.left > search->barWidth / 2) {
        // The widest covering window decides.
        search->covered = std::max(search->covered, search->barWidth - static_cast<int>(rect.left));
    }
    return TRUE;
}

// How much of the bar's right end other windows lie on (a dialog's title-bar OK button):
// the clock and the icons move left of them.
int CoveredAtTheRight(int barWidth) {
    // The height band is the bar's nominal height, not its client rectangle.
    CoveringSearch search{bar.window, barWidth, NavigationBarHeight(), 0};
    EnumWindows(MeasureCovering, reinterpret_cast<LPARAM>(&search));
    return search.covered;
}

// The free width of the bar, left of whatever covers its right end.
int BarWidth(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    // Example: a 240-wide client with 30 covered leaves 210 for the clock, icons and title.
    return client.right - CoveredAtTheRight(client.right);
}

// The icons from the right, just left of the clock, in the order they were added.
RECT IconRect(int index, int barWidth) {
    const int size = Scaled(kIconSize);
    // Index 0 is rightmost; each later icon sits one icon size plus one gap further left. At 96
    // dpi on a 240-wide bar, icon 0 spans 176 to 192 and icon 1 spans 156 to 172.
    const int right =
        barWidth - Scaled(kClockWidth) - Scaled(kPadding) - index * (size + Scaled(kIconGap));
    // The icon is centred vertically: (26 - 16) / 2 = 5 at 96 dpi, so it spans 5 to 21.
    const int top = (Scaled(kBarHeight) - size) / 2;
    return RECT{right - size, top, right, top + size};
}

std::optional<NotificationIcon> IconAt(HWND window, POINT point) {
    // Pruning first makes icons of destroyed owners neither take hits nor keep their slot. The
    // indices then match the ones Paint draws after its own prune.
    PruneNotificationIcons();
    const auto icons = NotificationIcons();
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const RECT rect = IconRect(static_cast<int>(i), BarWidth(window));
        if (PtInRect(&rect, point)) {
            return icons[i];
        }
    }
    return std::nullopt;
}

void SendCallback(const NotificationIcon& icon, UINT mouseMessage) {
    // Nothing is sent for an icon added without NIF_MESSAGE or whose owner window is gone. wParam
    // carries the icon id and lParam the mouse message.
    if (icon.callbackMessage != 0 && IsWindow(icon.owner)) {
        SendMessageW(icon.owner, icon.callbackMessage, icon.id, static_cast<LPARAM>(mouseMessage));
    }
}

void Paint(HWND window) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    RECT client{};
    GetClientRect(window, &client);
    // WM_ERASEBKGND does nothing, so this fill is the only thing that clears the old contents.
    HBRUSH background = CreateSolidBrush(kBackground);
    FillRect(dc, &client, background);
    DeleteObject(background);

    // A negative height asks for a character height rather than a cell height.
    HFONT font =
        CreateFontW(-Scaled(kFontHeight), 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, u"Tahoma");
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kForeground);

    PruneNotificationIcons();
    const auto icons = NotificationIcons();
    // Measured once and used for the title, icons and clock alike, then stored as shown.
    const int covered = CoveredAtTheRight(client.right);
    const int width = client.right - covered;
    // The title ends one padding before the leftmost icon, or before the clock's slot when there
    // are no icons.
    const int iconsLeft = icons.empty() ? width - Scaled(kClockWidth)
                                        : IconRect(static_cast<int>(icons.size()) - 1, width).left;
    RECT title{Scaled(kPadding), 0, iconsLeft - Scaled(kPadding), client.bottom};
    const HWND foreground = GetForegroundWindow();
    const std::u16string titleText = ForegroundTitle(foreground);
    // What the bar shows from now on: a paint for another reason (an icon added) may come
    // before the idle point looks, which then has nothing to paint again.
    bar.shownForeground = foreground;
    bar.shownTitle = titleText;
    bar.shownCovered = covered;
    DrawTextW(dc, titleText.c_str(), static_cast<int>(titleText.size()), &title,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE);

    for (std::size_t i = 0; i < icons.size(); ++i) {
        const RECT rect = IconRect(static_cast<int>(i), width);
        // An icon added without NIF_ICON keeps its slot and still takes taps, but nothing is drawn
        // there.
        if (icons[i].icon != nullptr) {
            DrawIconEx(dc, rect.left, rect.top, icons[i].icon, rect.right - rect.left,
                       rect.bottom - rect.top, 0, nullptr, DI_NORMAL);
        }
    }

    // The clock text is right-aligned to one padding short of the free width.
    RECT clock{width - Scaled(kClockWidth), 0, width - Scaled(kPadding), client.bottom};
    const std::u16string clockText = ClockText();
    DrawTextW(dc, clockText.c_str(), static_cast<int>(clockText.size()), &clock,
              DT_RIGHT | DT_VCENTER | DT_SINGLELINE);

    // The old font goes back in before the new one is deleted, so the DC never holds a deleted
    // font.
    SelectObject(dc, oldFont);
    DeleteObject(font);
    EndPaint(window, &paint);
}

LRESULT CALLBACK NavigationBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint fills everything
        case WM_TIMER:
            if (wParam == kClockTimer) {
                // FALSE skips erasing. The paint fills the whole client anyway.
                InvalidateRect(window, nullptr, FALSE);
                // The timer is re-armed from the current time on every tick, so the delay tracks
                // the minute boundary and lateness does not pile up.
                SetTimer(window, kClockTimer, MsUntilNextMinute(), nullptr);
            }
            return 0;
        case WM_LBUTTONDOWN:
            bar.pressed = IconAt(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            if (bar.pressed) {
                // Capture makes the button-up reach the bar even when the stylus is lifted outside
                // it.
                SetCapture(window);
                SendCallback(*bar.pressed, WM_LBUTTONDOWN);
            }
            return 0;
        case WM_LBUTTONUP:
            // Clearing pressed before sending means a button-up without a preceding hit sends
            // nothing, and a second button-up sends nothing either.
            if (const auto pressed = std::exchange(bar.pressed, std::nullopt)) {
                ReleaseCapture();
                SendCallback(*pressed, WM_LBUTTONUP);
            }
            return 0;
        case WM_DESTROY:
            KillTimer(window, kClockTimer);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

void RegisterBarClass() {
    WNDCLASSW barClass{};
    // Registration happens only once; later calls find the class and return.
    if (GetClassInfoW(nullptr, kNavigationBarClass, &barClass)) {
        return;
    }
    barClass.lpfnWndProc = NavigationBarProc;
    barClass.lpszClassName = kNavigationBarClass;
    RegisterClassW(&barClass);
}

}  // namespace

int NavigationBarHeight() {
    return Scaled(kBarHeight);
}

HWND CreateNavigationBar() {
    // A handle that is no longer a window is treated as no bar; the state is reset and a new bar
    // is made.
    if (bar.window != nullptr && IsWindow(bar.window)) {
        return bar.window;
    }
    bar = BarState{};
    RegisterBarClass();
    const auto& display = gdi::Display();
    RECT workArea{0, NavigationBarHeight(), display.width, display.height};
    // Windows placed by default then start below the bar instead of under it.
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &workArea, 0);
    // WS_EX_NOACTIVATE keeps taps on the bar from taking the foreground away from the window whose
    // title it shows.
    bar.window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kNavigationBarClass, u"",
                                 WS_POPUP | WS_VISIBLE, 0, 0, display.width, NavigationBarHeight(),
                                 nullptr, nullptr, nullptr, nullptr);
    if (bar.window != nullptr) {
        // The first tick lands on the next whole minute of the clock.
        SetTimer(bar.window, kClockTimer, MsUntilNextMinute(), nullptr);
    }
    return bar.window;
}

void DestroyNavigationBar() {
    if (bar.window != nullptr) {
        DestroyWindow(bar.window);
    }
    bar = BarState{};
}

HWND NavigationBarWindow() {
    return bar.window;
}

bool RefreshNavigationBar() {
    if (bar.window == nullptr) {
        return false;
    }
    const HWND foreground = GetForegroundWindow();
    std::u16string title = ForegroundTitle(foreground);
    RECT client{};
    GetClientRect(bar.window, &client);
    const int covered = CoveredAtTheRight(client.right);
    // All three must match for nothing to happen. A change of any one of them, even back to an
    // earlier value, triggers a repaint.
    if (foreground == bar.shownForeground && title == bar.shownTitle &&
        covered == bar.shownCovered) {
        return false;
    }
    // Recording here, before the paint runs, stops further idle calls from invalidating again
    // while the paint is pending.
    bar.shownForeground = foreground;
    bar.shownTitle = std::move(title);
    bar.shownCovered = covered;
    InvalidateRect(bar.window, nullptr, FALSE);
    return true;
}

void InvalidateNavigationBar() {
    if (bar.window != nullptr) {
        InvalidateRect(bar.window, nullptr, FALSE);
    }
}

}  // namespace platform::shell
