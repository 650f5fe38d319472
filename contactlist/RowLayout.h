// The rows of the contact list as a sequence of segments: single rows (section headers,
// group headers) and runs of contact rows (a whole tree). Row counting, the row lookup
// and the painter all walk the same sequence.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "CCLGroupEntry.h"

namespace nuv {

class CCLStatusItem;

struct RowSegment {
    enum class Kind { SectionHeader, GroupHeader, Contacts };

    Kind kind;
    CCLStatusItem* header = nullptr;  // SectionHeader
    int headerCount = 0;              // SectionHeader: the number it shows
    CCLGroupEntry* entry = nullptr;   // GroupHeader
    CCLItemsBinTree* tree = nullptr;  // Contacts
    bool inGroupLoop = false;         // part of the grouped mode's group rows

    int Rows() const { return kind == Kind::Contacts ? tree->Count() : 1; }
};

struct RowLayoutSource {
    int showGroups;
    int hideOffline;
    CCLStatusItem* onlineHeader;
    CCLStatusItem* offlineHeader;
    CCLStatusItem* ungroupedHeader;
    CCLItemsBinTree* online;
    CCLItemsBinTree* offline;
    CCLItemsBinTree* ungrouped;
    const std::vector<std::unique_ptr<CCLGroupEntry>>* groups;
};

// The segments in order; with `throughRow`, only as far as the one holding that row (all of
// them when the rows end before it), for a look at the rows on screen.
std::vector<RowSegment> BuildRowLayout(const RowLayoutSource& source,
                                       int throughRow = std::numeric_limits<int>::max());
// The same into `layout`, whose memory is used again: for the layouts built on every event
// and paint.
void BuildRowLayout(const RowLayoutSource& source, int throughRow, std::vector<RowSegment>& layout);

int CountRows(const std::vector<RowSegment>& layout);

// The object on row `row`: a group header's CCLGroup, a contact, or null for a section
// header or a row outside the layout.
CItemInterface* ItemOnRow(const std::vector<RowSegment>& layout, int row);

}  // namespace nuv
