// The fonts a rich-text widget draws with, made once per font description, and the
// widths of their characters, measured once each: layout measures every character of
// every message it lays out.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "MessageLayout.h"
#include "win32/gdi.h"

class ListFonts : public LayoutMeasure {
  public:
    ListFonts();
    ~ListFonts() override;
    ListFonts(const ListFonts&) = delete;
    ListFonts& operator=(const ListFonts&) = delete;

    HFONT Font(const LOGFONTW& font);
    int CharWidth(const LOGFONTW& font, WCHAR ch) override;
    // Height of a line of text in pixels.
    int LineHeight(const LOGFONTW& font) override;
    struct Metrics {
        int lineHeight = 0;
        int averageCharWidth = 0;
    };
    // The line height and the average character width, for estimates.
    Metrics MetricsOf(const LOGFONTW& font);

  private:
    struct Entry;
    Entry& EntryOf(const LOGFONTW& font);

    HDC measuring_ = nullptr;
    std::vector<std::unique_ptr<Entry>> entries_;
    Entry* last_ = nullptr;  // most lookups ask for the font of the one before
};
