#include "RowLayout.h"

#include "CCLGroup.h"

namespace nuv {
namespace {

void AddContacts(std::vector<RowSegment>& layout, CCLItemsBinTree* tree, bool inGroupLoop) {
    RowSegment segment{RowSegment::Kind::Contacts};
    segment.tree = tree;
    segment.inGroupLoop = inGroupLoop;
    layout.push_back(segment);
}

void AddSectionHeader(std::vector<RowSegment>& layout, CCLStatusItem* header, int count) {
    RowSegment segment{RowSegment::Kind::SectionHeader};
    segment.header = header;
    segment.headerCount = count;
    layout.push_back(segment);
}

bool GroupIsShown(const CCLGroupEntry& entry, int hideOffline) {
    if (entry.online.Count() == 0 && entry.offline.Count() == 0) {
        return false;
    }
    return hideOffline == 0 || entry.online.Count() != 0;
}

}  // namespace

std::vector<RowSegment> BuildRowLayout(const RowLayoutSource& source) {
    std::vector<RowSegment> layout;
    // At most three segments a group and the sections' six: built on every event and paint.
    layout.reserve(source.groups->size() * 3 + 6);
    if (source.showGroups == 0) {
        AddSectionHeader(layout, source.onlineHeader, source.online->Count());
        AddContacts(layout, source.online, false);
        if (source.hideOffline == 0) {
            AddSectionHeader(layout, source.offlineHeader, source.offline->Count());
            AddContacts(layout, source.offline, false);
        }
    } else {
        for (const auto& entry : *source.groups) {
            if (!GroupIsShown(*entry, source.hideOffline)) {
                continue;
            }
            RowSegment group{RowSegment::Kind::GroupHeader};
            group.entry = entry.get();
            group.inGroupLoop = true;
            layout.push_back(group);
            if (entry->expanded == 1) {
                AddContacts(layout, &entry->online, true);
                if (source.hideOffline == 0) {
                    AddContacts(layout, &entry->offline, true);
                }
            }
        }
    }
    if (source.ungrouped->Count() > 0) {
        AddSectionHeader(layout, source.ungroupedHeader, source.ungrouped->Count());
        AddContacts(layout, source.ungrouped, false);
    }
    return layout;
}

int CountRows(const std::vector<RowSegment>& layout) {
    int rows = 0;
    for (const RowSegment& segment : layout) {
        rows += segment.Rows();
    }
    return rows;
}

CItemInterface* ItemOnRow(const std::vector<RowSegment>& layout, int row) {
    int first = 0;
    for (const RowSegment& segment : layout) {
        const int rows = segment.Rows();
        if (row >= first && row < first + rows) {
            switch (segment.kind) {
                case RowSegment::Kind::SectionHeader:
                    return nullptr;
                case RowSegment::Kind::GroupHeader:
                    return segment.entry->group;
                case RowSegment::Kind::Contacts:
                    return segment.tree->ItemAt(row - first);
            }
        }
        first += rows;
    }
    return nullptr;
}

}  // namespace nuv
