// What the input box and picture grid tests share: a fresh device root holding small hand-made
// pictures of flat colours, a top-level window that parents the widget and records the
// notifications it gets, the virtual clock and the automation driver.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TestDevice.h"
#include "message_sequence.h"
#include "platform/driver.h"
#include "win32/types.h"

namespace widget_test {

// A picture file in the program folder: `width` x `height` pixels of colour `rgb`.
struct FlatPicture {
    std::u16string path;
    std::uint32_t rgb;
};

class WidgetWindow : public TestDevice {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the picture and returns its device path.
    FlatPicture MakePicture(const std::u16string& name, std::uint32_t rgb, int width = 16,
                            int height = 16);
    // The notifications the parent received: WM_COMMAND and WM_USER + 1.
    message_sequence::Sequence Received(UINT message) const;
    // Screen pixel, 0xRRGGBB.
    std::uint32_t Pixel(int x, int y);
    // The strings drawn inside `window`, top to bottom as drawn.
    std::vector<std::u16string> TextsIn(HWND window);
    std::optional<RECT> FindText(const std::u16string& text);
    // The screen rectangle around every pixel of colour `rgb` inside `window`.
    std::optional<RECT> AreaOf(std::uint32_t rgb, HWND window);
    // Screen point of client point (x, y) of `window`.
    static POINT ToScreen(HWND window, int x, int y);

    HWND parent_ = nullptr;
    message_sequence::Recorder parentMessages_;
    platform::automation::Driver driver_;
};

}  // namespace widget_test
