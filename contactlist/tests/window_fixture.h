// The control's window as a user sees it: a main window holding it, the program's three
// list icons (flat colours, so tests can find them), the virtual clock, and the automation
// driver for keys, taps and time.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CDrawInfo.h"
#include "CommandIds.h"
#include "message_sequence.h"
#include "platform/driver.h"
#include "platform/surface.h"
#include "roster_fixture.h"

namespace nuv::test {

inline constexpr std::uint32_t kExpandedIconPixel = 0x00C000;
inline constexpr std::uint32_t kCollapsedIconPixel = 0xC00000;
inline constexpr std::uint32_t kUnreadIconPixel = 0xFF00FF;
inline constexpr std::uint32_t kLeftArrowPixel = 0x0000C0;
inline constexpr std::uint32_t kRightArrowPixel = 0xC0C000;
inline constexpr std::uint32_t kListBackgroundPixel = 0xE0E0FF;  // RGB(224, 224, 255)
// A menu of two popups, the second one holding the row's commands (as the row soft key's).
inline constexpr UINT kRowMenuBarMenu = 900;

// A contact outside any protocol list (so it is shown in no group) that paints itself in
// one colour and remembers every request it was given.
class DrawnContact : public CCLItem {
  public:
    DrawnContact(const char16_t* name, ContactStatus status = ContactStatus::Online)
        : CCLItem(nullptr, u"1", name, status) {}

    void Draw(CDrawInfo* info) override;

    std::vector<CDrawInfo> requests;
};

// The commands the main window received.
message_sequence::Recorder& CommandsToParent();
inline const message_sequence::Sequence kOpenContactSeq = {
    {WM_COMMAND, message_sequence::kSent | message_sequence::kWParam, kOpenSelectedContactCommand}};

class ControlWindow : public RosterFixture {
  protected:
    static constexpr int kListHeight = 200;

    void SetUp() override;
    void TearDown() override;
    // Creates the window after the test has filled the model (optional).
    void CreateControl(int width = 240);

    HWND Window() { return control_.GetWindow(); }
    // Client coordinates of the control to screen pixels.
    std::uint32_t Pixel(int x, int y);
    POINT ToScreen(int x, int y);
    void Tap(int x, int y);
    void Key(const char* name) { driver_.Key(name); }
    // The strings drawn in row `row` where the current scroll position shows it.
    std::vector<std::u16string> TextsOfRow(int row);
    std::optional<RECT> FindText(const std::u16string& text);
    void Scroll(WORD code, WORD position = 0);
    int ScrollPos();
    int ScrollMax();

    // A top-level window of the main window's class.
    HWND CreatePopup();

    HWND parent_ = nullptr;
    platform::automation::Driver driver_;
};

}  // namespace nuv::test
