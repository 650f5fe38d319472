/*
 * Lays out text the way DrawTextW places it, without knowing any font. It resolves '&' prefixes
 * unless DT_NOPREFIX is set, then measures the shown string once through the caller's function. It
 * splits that string into paragraphs at CR, LF or CRLF unless DT_SINGLELINE is set, and with
 * DT_WORDBREAK wraps each paragraph. Every line is a half-open index range into the one shown
 * string and its advances, so all steps share a single measurement. Each line then gets its tabs
 * expanded, an ellipsis if it is too wide, and a position set by the alignment flags.
 */
#include "gdi/text_layout.h"

#include <algorithm>
#include <numeric>

#include "win32/gdi.h"

namespace platform::gdi {
namespace {

constexpr std::u16string_view kEllipsis = u"...";
// Tab stops fall every eight average character widths from the start of the line.
constexpr int kTabStopChars = 8;

struct PrefixedText {
    std::u16string text;
    // An index into `text` after resolving, or -1 when nothing is underlined; when several "&x"
    // appear, the last one wins.
    int underlinedUnit = -1;
};

// "&x" underlines x, "&&" shows one '&'.
PrefixedText ResolvePrefixes(std::u16string_view text) {
    PrefixedText result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Trace "a&&b&c": the "&&" pushes a single '&', and "&c" marks index 3, giving "a&bc" with
        // unit 3 underlined.
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != u'&') {
                result.underlinedUnit = static_cast<int>(result.text.size());
            }
        } else if (text[i] == u'&') {
            continue;  // a lone trailing '&' shows nothing
        }
        result.text.push_back(text[i]);
    }
    return result;
}

struct Piece {
    std::size_t begin;
    std::size_t end;
};

std::vector<Piece> SplitParagraphs(std::u16string_view text, bool singleLine) {
    std::vector<Piece> pieces;
    if (singleLine) {
        pieces.push_back(Piece{0, text.size()});
        return pieces;
    }
    // CRLF counts as one break, so "a\r\n\nb" yields the pieces "a", "" and "b".
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            pieces.push_back(Piece{begin, i});
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            begin = i + 1;
        }
    }
    // Text ending in a break still gets a final empty piece; "a\n" gives "a" and "".
    pieces.push_back(Piece{begin, text.size()});
    return pieces;
}

int Sum(const std::vector<int>& advances, std::size_t begin, std::size_t end) {
    return std::accumulate(advances.begin() + static_cast<std::ptrdiff_t>(begin),
                           advances.begin() + static_cast<std::ptrdiff_t>(end), 0);
}

// Greedy word wrap of one paragraph: breaks after spaces; a word wider than the line
// keeps a line of its own. Spaces at a break belong to no line.
std::vector<Piece> WrapParagraph(std::u16string_view text, const std::vector<int>& advances,
                                 Piece paragraph, int maxWidth) {
    std::vector<Piece> lines;
    std::size_t lineBegin = paragraph.begin;
    // Each word carries the spaces before it, so those spaces count toward the line's width. An
    // empty paragraph yields one empty line.
    while (true) {
        std::size_t lineEnd = lineBegin;  // end of the last word that fits
        std::size_t scan = lineBegin;
        int width = 0;
        while (scan < paragraph.end) {
            std::size_t wordEnd = scan;
            while (wordEnd < paragraph.end && text[wordEnd] == u' ') {
                ++wordEnd;
            }
            while (wordEnd < paragraph.end && text[wordEnd] != u' ') {
                ++wordEnd;
            }
            const int wordWidth = Sum(advances, scan, wordEnd);
            // A word ends the line only if the line already holds a word. Trace "ab cd" with
            // advances of 10 and maxWidth 30: "ab" takes 20, " cd" would make 50, so the lines are
            // [0,2) and [3,5).
            if (width + wordWidth > maxWidth && lineEnd > lineBegin) {
                break;
            }
            width += wordWidth;
            lineEnd = wordEnd;
            scan = wordEnd;
        }
        lines.push_back(Piece{lineBegin, lineEnd});
        std::size_t next = lineEnd;
        while (next < paragraph.end && text[next] == u' ') {
            ++next;
        }
        if (next >= paragraph.end) {
            break;
        }
        lineBegin = next;
    }
    // A paragraph ending in spaces leaves them on its last line; they are trimmed here, and width
    // is summed later from the trimmed advances.
    for (Piece& line : lines) {
        while (line.end > line.begin && text[line.end - 1] == u' ') {
            --line.end;
        }
    }
    return lines;
}

void ExpandTabs(LaidOutLine& line, int averageCharWidth) {
    // std::max keeps the stop at least 1 pixel, so the division below never divides by zero when
    // the average width is 0.
    const int stop = std::max(1, averageCharWidth * kTabStopChars);
    int x = 0;
    for (std::size_t i = 0; i < line.text.size(); ++i) {
        if (line.text[i] == u'\t') {
            // The tab's advance becomes the distance to the next stop. With a stop of 40, a tab at
            // x=13 gets 27, and a tab at x=40 gets a full 40.
            line.advances[i] = (x / stop + 1) * stop - x;
        }
        x += line.advances[i];
    }
}

// Cuts the line until it and "..." fit in `maxWidth`.
void AddEllipsis(LaidOutLine& line, int maxWidth, const MeasureFunction& measure) {
    const std::vector<int> dots = measure(kEllipsis);
    const int dotsWidth = std::accumulate(dots.begin(), dots.end(), 0);
    std::size_t keep = line.text.size();
    int width = line.width;
    // If even "..." alone is too wide, every unit goes and only the dots remain.
    while (keep > 0 && width + dotsWidth > maxWidth) {
        --keep;
        width -= line.advances[keep];
    }
    if (keep > 0 && line.text[keep - 1] >= 0xD800 && line.text[keep - 1] <= 0xDBFF) {
        --keep;  // never split a surrogate pair
        width -= line.advances[keep];
    }
    line.text.resize(keep);
    line.advances.resize(keep);
    line.text.append(kEllipsis);
    line.advances.insert(line.advances.end(), dots.begin(), dots.end());
    line.width = width + dotsWidth;
    // An underline on a unit that was cut off is dropped.
    if (line.underlinedUnit >= static_cast<int>(keep)) {
        line.underlinedUnit = -1;
    }
}

}  // namespace

TextLayout LayoutText(std::u16string_view text, const RECT& rect, UINT format,
                      const MeasureFunction& measure, int lineHeight, int averageCharWidth) {
    const PrefixedText prefixed = (format & DT_NOPREFIX) != 0
                                      ? PrefixedText{std::u16string(text), -1}
                                      : ResolvePrefixes(text);
    const std::u16string& shown = prefixed.text;
    // Measured after prefix resolution so that advances index the shown text.
    const std::vector<int> advances = measure(shown);
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    const int maxWidth = rect.right - rect.left;

    std::vector<Piece> pieces;
    for (const Piece& paragraph : SplitParagraphs(shown, singleLine)) {
        if ((format & DT_WORDBREAK) != 0 && !singleLine) {
            for (const Piece& line : WrapParagraph(shown, advances, paragraph, maxWidth)) {
                pieces.push_back(line);
            }
        } else {
            pieces.push_back(paragraph);
        }
    }

    TextLayout layout;
    int widest = 0;
    for (const Piece& piece : pieces) {
        LaidOutLine line;
        line.text = shown.substr(piece.begin, piece.end - piece.begin);
        line.advances.assign(advances.begin() + static_cast<std::ptrdiff_t>(piece.begin),
                             advances.begin() + static_cast<std::ptrdiff_t>(piece.end));
        // The underline goes only to the line whose range holds it; on a space swallowed at a wrap
        // break it belongs to no line and is lost.
        if (prefixed.underlinedUnit >= static_cast<int>(piece.begin) &&
            prefixed.underlinedUnit < static_cast<int>(piece.end)) {
            line.underlinedUnit = prefixed.underlinedUnit - static_cast<int>(piece.begin);
        }
        if ((format & DT_EXPANDTABS) != 0) {
            ExpandTabs(line, averageCharWidth);
        }
        // Summed after tab expansion, so the ellipsis test sees the expanded width.
        line.width = std::accumulate(line.advances.begin(), line.advances.end(), 0);
        if ((format & DT_END_ELLIPSIS) != 0 && line.width > maxWidth) {
            AddEllipsis(line, maxWidth, measure);
        }
        widest = std::max(widest, line.width);
        layout.lines.push_back(std::move(line));
    }

    const int textHeight = lineHeight * static_cast<int>(layout.lines.size());
    int top = rect.top;
    if (singleLine && (format & DT_VCENTER) != 0) {
        // Example: top 0, bottom 100, one line of 16 gives top 42.
        top = (rect.top + rect.bottom - textHeight) / 2;
    } else if (singleLine && (format & DT_BOTTOM) != 0) {
        top = rect.bottom - textHeight;
    }
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        LaidOutLine& line = layout.lines[i];
        int left = rect.left;
        if ((format & DT_CENTER) != 0) {
            // Centring and right alignment use each line's own width, so lines of a block align
            // one by one.
            left = (rect.left + rect.right - line.width) / 2;
        } else if ((format & DT_RIGHT) != 0) {
            left = rect.right - line.width;
        }
        line.topLeft = POINT{left, top + lineHeight * static_cast<int>(i)};
        if (i > 0) {
            layout.shownText.push_back(u'\n');
        }
        layout.shownText += line.text;
    }
    // The bounds always start at rect's top-left whatever the alignment, and are as wide as the
    // widest line.
    layout.bounds = RECT{rect.left, rect.top, rect.left + widest, rect.top + textHeight};
    const bool placedVertically = singleLine && (format & (DT_VCENTER | DT_BOTTOM)) != 0;
    // With vertical placement the height runs from rect.top to the text's bottom: for the example
    // above, 42 + 16 - 0 = 58.
    layout.returnedHeight = placedVertically ? top + textHeight - rect.top : textHeight;
    return layout;
}

}  // namespace platform::gdi
