/*
 * Keeps one Entry per distinct LOGFONTW: the GDI font made from it, its line metrics and a lazily
 * filled table of character widths. EntryOf finds or makes the entry, trying the last one used
 * first, and Font, CharWidth, LineHeight and MetricsOf all go through it. Measuring selects the
 * entry's font into the single memory DC made in the constructor and then selects the previous
 * object back, so that DC does not hold any entry's font when the destructor deletes them.
 */
#include "ListFonts.h"

#include <array>
#include <cstring>

struct ListFonts::Entry {
    LOGFONTW description{};
    HFONT font = nullptr;
    int lineHeight = 0;
    int averageCharWidth = 0;
    // Widths per UTF-16 unit in pages of 256, made when a character of the page is first
    // measured; -1 until measured.
    using WidthPage = std::array<std::int16_t, 256>;
    // 256 pages of 256 widths cover every UTF-16 unit; text in one script touches only a page or
    // two, so most pointers stay null.
    std::array<std::unique_ptr<WidthPage>, 256> widthPages;

    // The high byte picks the page and the low byte the slot, so U+0416 lands in page 4, slot
    // 0x16.
    std::int16_t& WidthOf(WCHAR ch) {
        auto& page = widthPages[ch >> 8];
        if (!page) {
            page = std::make_unique<WidthPage>();
            page->fill(-1);
        }
        return (*page)[ch & 0xFF];
    }
};

namespace {

// Byte-for-byte comparison: two descriptions share an entry only when every field matches, the
// whole face-name buffer included.
bool SameFont(const LOGFONTW& a, const LOGFONTW& b) {
    return std::memcmp(&a, &b, sizeof(LOGFONTW)) == 0;
}

}  // namespace

ListFonts::ListFonts() : measuring_(CreateCompatibleDC(nullptr)) {}

ListFonts::~ListFonts() {
    DeleteDC(measuring_);
    for (const auto& entry : entries_) {
        DeleteObject(entry->font);
    }
}

ListFonts::Entry& ListFonts::EntryOf(const LOGFONTW& font) {
    if (last_ != nullptr && SameFont(last_->description, font)) {
        return *last_;
    }
    for (const auto& entry : entries_) {
        if (SameFont(entry->description, font)) {
            last_ = entry.get();
            return *last_;
        }
    }
    auto entry = std::make_unique<Entry>();
    entry->description = font;
    entry->font = CreateFontIndirectW(&font);
    HGDIOBJ previous = SelectObject(measuring_, entry->font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(measuring_, &metrics);
    SelectObject(measuring_, previous);
    // For example, tmHeight 13 and tmExternalLeading 2 give a line height of 15 pixels.
    entry->lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    entry->averageCharWidth = metrics.tmAveCharWidth;
    entries_.push_back(std::move(entry));
    last_ = entries_.back().get();
    return *last_;
}

HFONT ListFonts::Font(const LOGFONTW& font) {
    return EntryOf(font).font;
}

int ListFonts::CharWidth(const LOGFONTW& font, WCHAR ch) {
    Entry& entry = EntryOf(font);
    std::int16_t& width = entry.WidthOf(ch);
    // -1 marks a width not yet measured, so a measured width of 0 is kept and not measured again.
    if (width < 0) {
        HGDIOBJ previous = SelectObject(measuring_, entry.font);
        SIZE size{0, 0};
        GetTextExtentPoint32W(measuring_, &ch, 1, &size);
        SelectObject(measuring_, previous);
        width = static_cast<std::int16_t>(size.cx);
    }
    return width;
}

int ListFonts::LineHeight(const LOGFONTW& font) {
    return EntryOf(font).lineHeight;
}

ListFonts::Metrics ListFonts::MetricsOf(const LOGFONTW& font) {
    const Entry& entry = EntryOf(font);
    return {entry.lineHeight, entry.averageCharWidth};
}
