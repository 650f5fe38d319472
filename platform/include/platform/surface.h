// A drawing target: 32-bit pixels plus the strings drawn on it, so the screen's text map
// can be read back by tests and the automation driver.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/zeroed_allocator.h"
#include "win32/types.h"

namespace platform::gdi {

struct TextRecord {
    RECT rect;  // what the string covers, surface coordinates
    std::u16string text;
    COLORREF color;
};

class Surface {  // 32-bit pixels 0x00RRGGBB, row-major, plus the texts drawn on it
  public:
    Surface(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* Row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }
    void Resize(int width, int height);  // keeps nothing
    // Differs for every surface made, copied or resized, so that whoever keeps a surface up
    // to date by changes alone can tell when it has to start from scratch.
    std::uint64_t Identity() const { return identity_.value; }

    const std::vector<TextRecord>& Texts() const { return texts_; }
    // Moves whenever the text records change, so that whoever keeps what they said can tell
    // that they still say it without comparing them (with Identity, which a resize moves).
    std::uint64_t TextsVersion() const { return textsVersion_; }
    // A record with the same rectangle and text replaces the old one (redrawn text).
    void AddText(TextRecord record);
    // AddText of records that match no record kept nor each other, without looking for one.
    void AddDistinctTexts(std::vector<TextRecord> records);
    // Any opaque drawing over `area` calls this: records it covers at least half of go.
    void EraseTexts(const RECT& area);
    // Copies pixels and the text records that lie in `from` (moved by the offset), clipped
    // to `clip` (destination coordinates) and both surfaces. `source` may be *this.
    void CopyFrom(const Surface& source, const RECT& from, POINT to, const RECT& clip);
    // CopyFrom in two halves: the pixels alone, and the text records alone.
    void CopyPixelsFrom(const Surface& source, const RECT& from, POINT to, const RECT& clip);
    void CopyTextsFrom(const Surface& source, const RECT& from, POINT to, const RECT& clip);

  private:
    struct Serial {  // a copy is a new surface
        Serial() : value(Next()) {}
        Serial(const Serial&) : value(Next()) {}
        Serial& operator=(const Serial&) {
            value = Next();
            return *this;
        }
        static std::uint64_t Next();
        std::uint64_t value;
    };
    // Where a copy from `source`'s `from` to `to` lands: the source part that exists, and
    // the destination area cut to `clip` and this surface.
    struct Placement {
        RECT sourceArea;
        RECT target;
    };
    Placement PlaceCopy(const Surface& source, const RECT& from, POINT to, const RECT& clip) const;

    Serial identity_;
    int width_ = 0;
    int height_ = 0;
    // Fresh for every size, so that a new picture starts black without a fill.
    std::vector<std::uint32_t, ZeroedAllocator<std::uint32_t>> pixels_;
    std::vector<TextRecord> texts_;
    std::uint64_t textsVersion_ = 0;
    // Where the records lie, each widened by a pixel so that one of no size counts by its
    // place: most fills miss it all and need not look at any record.
    RECT textReach_{};
};

// A device context drawing on `surface` with its origin at `origin` (surface coordinates)
// and clipped to `clip` (surface coordinates). Released with DeleteDC.
HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, POINT origin, const RECT& clip);

bool WritePng(const Surface& surface, const std::filesystem::path& file);

struct DisplayConfig {
    int width = 240;
    int height = 320;
    int dpi = 96;
};
DisplayConfig& Display();  // set once by the runtime (--vga gives 480x640 at 192 dpi)

}  // namespace platform::gdi
