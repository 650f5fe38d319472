/*
 * Test fixture for widgets on a fresh device root. Each test gets a virtual clock that starts at
 * zero and a visible top-level parent window whose class records WM_COMMAND and WM_USER + 1 into
 * parentMessages_. Helpers write one-colour GIF pictures into the program folder. Others read back
 * what the automation driver's screen shows, such as pixels, drawn strings and the bounds of a
 * colour, all in screen coordinates. SetUp runs the base class first so the device root exists,
 * and TearDown undoes the steps in reverse.
 */
#include "widget_window.h"

#include <algorithm>

#include "GifBuilder.h"
#include "platform/clock.h"
#include "platform/testing/drawn_text.h"
#include "recording_class.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace widget_test {
namespace {

constexpr LPCWSTR kParentClass = u"WidgetTestParent";

}  // namespace

void WidgetWindow::SetUp() {
    TestDevice::SetUp();
    platform::Clock::Get().UseVirtual(0);
    parent_ = CreateWindowExW(
        0,
        message_sequence::RecordingClass(kParentClass, parentMessages_, {WM_COMMAND, WM_USER + 1}),
        u"Parent", WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr, nullptr, nullptr);
}

void WidgetWindow::TearDown() {
    DestroyWindow(parent_);
    driver_.Idle();
    platform::Clock::Get().UseReal();
    TestDevice::TearDown();
}

FlatPicture WidgetWindow::MakePicture(const std::u16string& name, std::uint32_t rgb, int width,
                                      int height) {
    const std::u16string path = u"\\Program Files\\NUV\\" + name;
    // Palette index 0 is `rgb` and index 1 is black, and the single frame fills every pixel with
    // index 0, so the whole picture shows `rgb`.
    const auto bytes =
        BuildGif(GifSpec(width, height, {rgb, 0x000000}, {SolidFrame(width, height, 0)}));
    WriteDeviceFile(path, std::vector<BYTE>(bytes.begin(), bytes.end()));
    return {path, rgb};
}

message_sequence::Sequence WidgetWindow::Received(UINT message) const {
    return parentMessages_.Only({message});
}

std::uint32_t WidgetWindow::Pixel(int x, int y) {
    // The mask drops the top byte so the result compares directly with 0xRRGGBB values.
    return driver_.Screen().Row(y)[x] & 0xFFFFFF;
}

std::vector<std::u16string> WidgetWindow::TextsIn(HWND window) {
    RECT area{};
    GetWindowRect(window, &area);
    std::vector<std::u16string> texts;
    for (const auto& record : driver_.Screen().Texts()) {
        // A string belongs to the window when the centre of its drawn rectangle lies inside the
        // window's screen rectangle.
        const POINT middle{(record.rect.left + record.rect.right) / 2,
                           (record.rect.top + record.rect.bottom) / 2};
        if (PtInRect(&area, middle)) {
            texts.push_back(record.text);
        }
    }
    return texts;
}

std::optional<RECT> WidgetWindow::FindText(const std::u16string& text) {
    if (const auto* record = platform::testing::FindDrawnText(driver_.Screen(), text)) {
        return record->rect;
    }
    return std::nullopt;
}

std::optional<RECT> WidgetWindow::AreaOf(std::uint32_t rgb, HWND window) {
    RECT area{};
    GetWindowRect(window, &area);
    const auto& screen = driver_.Screen();
    std::optional<RECT> found;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if ((screen.Row(y)[x] & 0xFFFFFF) != rgb) {
                continue;
            }
            // Rows are scanned top down, so the first match already fixes `top`, and later matches
            // can only widen left, right and bottom.
            if (!found) {
                found = RECT{x, y, x + 1, y + 1};
            }
            found->left = std::min<LONG>(found->left, x);
            found->right = std::max<LONG>(found->right, x + 1);
            found->bottom = std::max<LONG>(found->bottom, y + 1);
        }
    }
    return found;
}

POINT WidgetWindow::ToScreen(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
}

}  // namespace widget_test
