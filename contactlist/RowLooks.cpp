/*
 * Builds the look of each row in a range by walking the layout's segments. Each segment covers
 * Rows() rows from its top, and the part of it inside the range is written straight into the
 * result.
 */
#include "RowLooks.h"

#include <algorithm>

#include "CCLGroup.h"

namespace nuv {
namespace {

// The looks of `rows` rows of `segment` from its row `from` on, into `looks`.
void LooksOfSegment(const RowSegment& segment, int from, int rows, RowLook* looks,
                    const std::function<bool(const CItemInterface*)>& isPinned) {
    switch (segment.kind) {
        case RowSegment::Kind::SectionHeader:
            *looks = {segment.header, segment.headerCount};
            return;
        case RowSegment::Kind::GroupHeader:
            *looks = {segment.entry->group, segment.entry->expanded};
            return;
        case RowSegment::Kind::Contacts: {
            // One search for the first row; the next rows follow it in order.
            const CBinTreeNode* node = segment.tree->NodeAt(from);
            // Stops early when the tree runs out, leaving the remaining looks at their default.
            for (int i = 0; i < rows && node != nullptr; ++i, node = segment.tree->NextNode(node)) {
                looks[i] = {node->item, isPinned(node->item) ? 1 : 0};
            }
            return;
        }
    }
}

}  // namespace

std::vector<RowLook> LooksOfRows(const std::vector<RowSegment>& layout, int first, int last,
                                 const std::function<bool(const CItemInterface*)>& isPinned) {
    // The max with 0 makes first > last give an empty vector; rows that no segment reaches keep a
    // null shown.
    std::vector<RowLook> looks(static_cast<std::size_t>(std::max(last - first + 1, 0)));
    int top = 0;
    for (const RowSegment& segment : layout) {
        if (top > last) {
            break;
        }
        const int rows = segment.Rows();
        // A segment at top 10 with 5 rows, with rows 12 to 20 asked for, gives from 12 and to 14:
        // its rows 2 to 4 land in looks[0] to looks[2].
        const int from = std::max(first, top);
        const int to = std::min(last, top + rows - 1);
        if (from <= to) {
            LooksOfSegment(segment, from - top, to - from + 1,
                           &looks[static_cast<std::size_t>(from - first)], isPinned);
        }
        top += rows;
    }
    return looks;
}

}  // namespace nuv
