#include "RowLooks.h"

#include <algorithm>

#include "CCLGroup.h"

namespace nuv {
namespace {

RowLook LookOf(const RowSegment& segment, int rowInSegment,
               const std::function<bool(const CItemInterface*)>& isPinned) {
    switch (segment.kind) {
        case RowSegment::Kind::SectionHeader:
            return {segment.header, segment.headerCount};
        case RowSegment::Kind::GroupHeader:
            return {segment.entry->group, segment.entry->expanded};
        case RowSegment::Kind::Contacts: {
            const CItemInterface* item = segment.tree->ItemAt(rowInSegment);
            return {item, isPinned(item) ? 1 : 0};
        }
    }
    return {};
}

}  // namespace

std::vector<RowLook> LooksOfRows(const std::vector<RowSegment>& layout, int first, int last,
                                 const std::function<bool(const CItemInterface*)>& isPinned) {
    std::vector<RowLook> looks(static_cast<std::size_t>(std::max(last - first + 1, 0)));
    int top = 0;
    for (const RowSegment& segment : layout) {
        if (top > last) {
            break;
        }
        const int rows = segment.Rows();
        for (int row = std::max(first, top); row <= std::min(last, top + rows - 1); ++row) {
            looks[static_cast<std::size_t>(row - first)] = LookOf(segment, row - top, isPinned);
        }
        top += rows;
    }
    return looks;
}

}  // namespace nuv
