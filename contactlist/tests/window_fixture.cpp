/*
 * Implements the ControlWindow fixture and the resources it relies on. Before any test runs, a
 * gtest global environment registers one resource module holding flat single-colour list icons, a
 * two-colour arrows bitmap and a menu, so pixel checks can tell each image apart. SetUp starts the
 * virtual clock, clears the shared command recorder and creates a main window whose class records
 * WM_COMMAND. CreateControl then creates the control inside it and focuses it, and TearDown
 * destroys the main window and restores the real clock. The other helpers turn control client
 * coordinates into screen coordinates and read pixels and drawn text from the driver's screen.
 */
#include "window_fixture.h"

#include "CommandIds.h"
#include "ResourceIds.h"
#include "RowPainter.h"
#include "platform/clock.h"
#include "platform/menu_template.h"
#include "platform/resource_data.h"
#include "platform/resources.h"
#include "platform/testing/drawn_text.h"
#include "platform/testing/window_system.h"
#include "recording_class.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace nuv::test {
namespace {

platform::Image FlatIcon(std::uint32_t rgb) {
    // 16 by 16 is 256 pixels, each opaque (alpha 0xFF) in the given colour.
    return {16, 16, std::vector<std::uint32_t>(256, 0xFF000000u | rgb)};
}

// The arrows bitmap in two flat halves on a white frame, so a test can tell which arrow it sees and
// that white stays transparent.
platform::Image ArrowsBitmap() {
    platform::Image image{20, 20, std::vector<std::uint32_t>(400, 0xFFFFFFFFu)};
    for (int y = 1; y < 19; ++y) {
        for (int x = 1; x < 19; ++x) {
            // The one-pixel white border stays. Of the inner columns 1 to 18, columns 1 to 9 take
            // the left arrow's colour and 10 to 18 the right's.
            image.argb[y * 20 + x] = 0xFF000000u | (x < 10 ? kLeftArrowPixel : kRightArrowPixel);
        }
    }
    return image;
}

// The program's module must be the first one registered.
class ProgramIcons : public testing::Environment {
  public:
    void SetUp() override {
        platform::ResourceModule module;
        module.iconGroups[kGroupExpandedIcon] = {FlatIcon(kExpandedIconPixel)};
        module.iconGroups[kGroupCollapsedIcon] = {FlatIcon(kCollapsedIconPixel)};
        module.iconGroups[kUnreadMessageIcon] = {FlatIcon(kUnreadIconPixel)};
        module.bitmaps[kArrowsBitmap] = ArrowsBitmap();
        using platform::menu::Item;
        using platform::menu::Popup;
        platform::menu::AddResourceData(
            module, platform::menu::kMenuResourceType, kRowMenuBarMenu,
            platform::menu::EncodeMenuTemplate(
                {Popup(u"Menu", {Item(u"Exit", kExitCommand)}),
                 Popup(u"Row", {Item(u"Row command", kRowMenuFirstId)})}));
        platform::RegisterResourceModule(module);
    }
};
// gtest takes ownership of the environment and runs its SetUp before the first test.
const testing::Environment* const kProgramIcons =
    testing::AddGlobalTestEnvironment(new ProgramIcons);

constexpr LPCWSTR kParentClass = u"Contact List Test Parent";

}  // namespace

void DrawnContact::Draw(CDrawInfo* info) {
    // Keeps a copy of every request, then paints navy when selected and white otherwise, and
    // writes the name 22 pixels in from the row's left edge.
    requests.push_back(*info);
    HBRUSH brush = CreateSolidBrush(info->selected != 0 ? RGB(0, 0, 128) : RGB(255, 255, 255));
    FillRect(info->hdc, &info->rect, brush);
    DeleteObject(brush);
    const CString name = GetDisplayName();
    TextOutW(info->hdc, info->rect.left + 22, info->rect.top, name, name.GetLength());
}

message_sequence::Recorder& CommandsToParent() {
    // One recorder serves the whole run and is cleared by each SetUp.
    static message_sequence::Recorder commands;
    return commands;
}

void ControlWindow::SetUp() {
    platform::Clock::Get().UseVirtual(1'700'000'000'000);
    CommandsToParent().Clear();
    BlinkPhase() = 1;
    message_sequence::RecordingClass(kParentClass, CommandsToParent(), {WM_COMMAND});
    parent_ = CreateWindowExW(0, kParentClass, u"Main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    control_.SetFont({-12, u"Tahoma"});
}

HWND ControlWindow::CreatePopup() {
    return CreateWindowExW(0, kParentClass, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                           nullptr);
}

void ControlWindow::CreateControl(int width) {
    ASSERT_EQ(control_.Create(WS_VISIBLE | WS_TABSTOP, {0, 0, width, kListHeight}, parent_), 1);
    SetFocus(Window());
    driver_.Idle();
}

void ControlWindow::TearDown() {
    DestroyWindow(parent_);
    driver_.Idle();
    platform::Clock::Get().UseReal();
}

POINT ControlWindow::ToScreen(int x, int y) {
    POINT point{x, y};
    ClientToScreen(Window(), &point);
    return point;
}

std::uint32_t ControlWindow::Pixel(int x, int y) {
    const POINT point = ToScreen(x, y);
    // Masking off the top byte lets colours be compared with the RGB constants regardless of
    // alpha.
    return driver_.Screen().Row(point.y)[point.x] & 0xFFFFFF;
}

void ControlWindow::Tap(int x, int y) {
    const POINT point = ToScreen(x, y);
    driver_.Tap(point.x, point.y);
}

std::vector<std::u16string> ControlWindow::TextsOfRow(int row) {
    const int height = control_.GetRowHeight();
    // Row tops are offset by the scroll position. With rows 20 high, row 3 scrolled by 40 starts
    // at client y 20, and only texts whose vertical middle falls in [20, 40) count.
    const POINT top = ToScreen(0, row * height - ScrollPos());
    std::vector<std::u16string> texts;
    for (const auto& record : driver_.Screen().Texts()) {
        const int middle = (record.rect.top + record.rect.bottom) / 2;
        if (middle >= top.y && middle < top.y + height) {
            texts.push_back(record.text);
        }
    }
    return texts;
}

std::optional<RECT> ControlWindow::FindText(const std::u16string& text) {
    if (const auto* record = platform::testing::FindDrawnText(driver_.Screen(), text)) {
        return record->rect;
    }
    return std::nullopt;
}

void ControlWindow::Scroll(WORD code, WORD position) {
    SendMessageW(Window(), WM_VSCROLL, MAKEWPARAM(code, position), 0);
    driver_.Idle();
}

int ControlWindow::ScrollPos() {
    return GetScrollPos(Window(), SB_VERT);
}

int ControlWindow::ScrollMax() {
    int low = 0;
    int high = 0;
    GetScrollRange(Window(), SB_VERT, &low, &high);
    return high;
}

}  // namespace nuv::test
