/*
 * Places every glyph at an x on a line in one pass. lastBreak tracks the latest place the current
 * line may wrap; when a glyph overflows, finishLine closes the line there and the glyphs after the
 * break are placed again from the left. Each Lay ends with one more line, possibly empty, and the
 * caret queries read the per-position x and line tables it leaves.
 */
#include "EditLayout.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Kind = EditGlyph::Kind;

}  // namespace

void EditLayout::Lay(const std::vector<EditGlyph>& glyphs, int width, int lineHeight) {
    const int count = static_cast<int>(glyphs.size());
    lines_.clear();
    x_.assign(static_cast<std::size_t>(count) + 1, 0);
    lineOfItem_.assign(static_cast<std::size_t>(count) + 1, 0);
    kinds_.resize(glyphs.size());
    int first = 0;  // of the line being filled
    int x = 0;
    int lastBreak = -1;  // the line may wrap before this item
    auto finishLine = [&](int end) {
        const int top = lines_.empty() ? 0 : lines_.back().top + lines_.back().height;
        int height = lineHeight;
        for (int i = first; i < end; ++i) {
            height = std::max(height, glyphs[static_cast<std::size_t>(i)].height);
            lineOfItem_[static_cast<std::size_t>(i)] = static_cast<int>(lines_.size());
        }
        lines_.push_back({first, end, top, height});
        first = end;
        lastBreak = -1;
    };
    for (int i = 0; i < count; ++i) {
        const EditGlyph& glyph = glyphs[static_cast<std::size_t>(i)];
        kinds_[static_cast<std::size_t>(i)] = glyph.kind;
        // A picture may start a new line, so the line may wrap before it.
        if (glyph.kind == Kind::Picture) {
            lastBreak = i;
        }
        // A blank may hang past the edge; anything else that does not fit moves on.
        if (x + glyph.width > width && i > first && glyph.kind != Kind::Blank) {
            const int wrapAt = lastBreak > first ? lastBreak : i;
            finishLine(wrapAt);
            x = 0;
            for (int moved = wrapAt; moved < i; ++moved) {
                x_[static_cast<std::size_t>(moved)] = x;
                x += glyphs[static_cast<std::size_t>(moved)].width;
            }
        }
        x_[static_cast<std::size_t>(i)] = x;
        x += glyph.width;
        if (glyph.kind == Kind::LineFeed) {
            finishLine(i + 1);
            x = 0;
        } else if (glyph.kind == Kind::Blank || glyph.kind == Kind::Picture) {
            lastBreak = i + 1;
        }
    }
    x_[static_cast<std::size_t>(count)] = x;
    // A last line is always closed, empty after a trailing line feed or with no glyphs, so the end
    // position has a line.
    finishLine(count);
    lineOfItem_[static_cast<std::size_t>(count)] = static_cast<int>(lines_.size()) - 1;
}

int EditLayout::Height() const {
    return lines_.empty() ? 0 : lines_.back().top + lines_.back().height;
}

int EditLayout::LineOf(int position) const {
    return lineOfItem_[static_cast<std::size_t>(position)];
}

int EditLayout::PositionOnLine(int line, int x) const {
    const Line& shown = lines_[static_cast<std::size_t>(line)];
    // A line's last position stands before its line feed (and the return before that);
    // the end of a wrapped line is the start of the next one.
    int last = shown.end;
    const auto kindBefore = [&](int position) {
        return kinds_[static_cast<std::size_t>(position - 1)];
    };
    if (last > shown.first && kindBefore(last) == Kind::LineFeed) {
        --last;
        if (last > shown.first && kindBefore(last) == Kind::Hidden) {
            --last;
        }
    } else if (line + 1 < static_cast<int>(lines_.size())) {
        --last;
    }
    int best = shown.first;
    // Ties keep the earlier position; for example, x 3 between positions at 0 and 6 gives the one
    // at 0.
    for (int position = shown.first + 1; position <= last; ++position) {
        if (std::abs(x_[static_cast<std::size_t>(position)] - x) <
            std::abs(x_[static_cast<std::size_t>(best)] - x)) {
            best = position;
        }
    }
    return best;
}

int EditLayout::PositionAt(int x, int y) const {
    int line = 0;
    while (line + 1 < static_cast<int>(lines_.size()) &&
           y >= lines_[static_cast<std::size_t>(line)].top +
                    lines_[static_cast<std::size_t>(line)].height) {
        ++line;
    }
    return PositionOnLine(line, x);
}
