/*
 * Builds the list's rows as segments. In grouped mode each shown group gives a header, followed by
 * its online tree and, when offline contacts are not hidden, its offline tree, both only when the
 * group is expanded. Otherwise the layout is an online section and, when offline contacts are not
 * hidden, an offline section. An ungrouped section comes last whenever it has contacts.
 * LayoutBuilder stops taking segments once the rows counted pass throughRow. CountRows and
 * ItemOnRow then walk the finished segments using Rows().
 */
#include "RowLayout.h"

#include "CCLGroup.h"

namespace nuv {
namespace {

// Collects segments until one holds row `throughRow`, and ignores the rest.
class LayoutBuilder {
  public:
    LayoutBuilder(std::vector<RowSegment>& layout, int throughRow)
        : layout_(layout), throughRow_(throughRow) {}

    // For example, with throughRow 4, segments of 3 and then 2 rows are taken, and any segment
    // after them is dropped.
    bool Done() const { return rows_ > throughRow_; }

    void Add(const RowSegment& segment) {
        if (!Done()) {
            layout_.push_back(segment);
            // The segment that holds throughRow is kept whole, even when it reaches past that row.
            rows_ += segment.Rows();
        }
    }

    void AddContacts(CCLItemsBinTree* tree, bool inGroupLoop) {
        RowSegment segment{RowSegment::Kind::Contacts};
        segment.tree = tree;
        segment.inGroupLoop = inGroupLoop;
        Add(segment);
    }

    void AddSectionHeader(CCLStatusItem* header, int count) {
        RowSegment segment{RowSegment::Kind::SectionHeader};
        segment.header = header;
        segment.headerCount = count;
        Add(segment);
    }

  private:
    std::vector<RowSegment>& layout_;
    const int throughRow_;
    int rows_ = 0;
};

bool GroupIsShown(const CCLGroupEntry& entry, int hideOffline) {
    // An empty group never shows. With hideOffline set, a group holding only offline contacts is
    // hidden too.
    if (entry.online.Count() == 0 && entry.offline.Count() == 0) {
        return false;
    }
    return hideOffline == 0 || entry.online.Count() != 0;
}

}  // namespace

std::vector<RowSegment> BuildRowLayout(const RowLayoutSource& source, int throughRow) {
    std::vector<RowSegment> layout;
    BuildRowLayout(source, throughRow, layout);
    return layout;
}

void BuildRowLayout(const RowLayoutSource& source, int throughRow,
                    std::vector<RowSegment>& layout) {
    // clear keeps the vector's capacity, so reusing the same vector for each event and paint does
    // not reallocate.
    layout.clear();
    // At most three segments a group and the sections' six: built on every event and paint.
    layout.reserve(source.groups->size() * 3 + 6);
    LayoutBuilder builder(layout, throughRow);
    if (source.showGroups == 0) {
        // The online header shows even when its count is 0.
        builder.AddSectionHeader(source.onlineHeader, source.online->Count());
        builder.AddContacts(source.online, false);
        if (source.hideOffline == 0) {
            builder.AddSectionHeader(source.offlineHeader, source.offline->Count());
            builder.AddContacts(source.offline, false);
        }
    } else {
        for (const auto& entry : *source.groups) {
            // The scan of groups stops early, though the ungrouped segments below still reach Add,
            // which drops them.
            if (builder.Done()) {
                break;
            }
            if (!GroupIsShown(*entry, source.hideOffline)) {
                continue;
            }
            RowSegment group{RowSegment::Kind::GroupHeader};
            group.entry = entry.get();
            group.inGroupLoop = true;
            builder.Add(group);
            // Only an expanded value of exactly 1 shows the group's contacts.
            if (entry->expanded == 1) {
                builder.AddContacts(&entry->online, true);
                if (source.hideOffline == 0) {
                    builder.AddContacts(&entry->offline, true);
                }
            }
        }
    }
    if (source.ungrouped->Count() > 0) {
        builder.AddSectionHeader(source.ungroupedHeader, source.ungrouped->Count());
        builder.AddContacts(source.ungrouped, false);
    }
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
        // A Contacts segment with zero rows matches no row.
        if (row >= first && row < first + rows) {
            switch (segment.kind) {
                case RowSegment::Kind::SectionHeader:
                    return nullptr;
                case RowSegment::Kind::GroupHeader:
                    return segment.entry->group;
                case RowSegment::Kind::Contacts:
                    // The position inside the tree is row minus the segment's first row. For
                    // example, first 5 and row 7 give ItemAt(2).
                    return segment.tree->ItemAt(row - first);
            }
        }
        first += rows;
    }
    return nullptr;
}

}  // namespace nuv
