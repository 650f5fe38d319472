/*
 * Builds menu templates and converts them to and from the binary menu resource. That is a header
 * of version and extra header size, both 0 when written, then items depth first. Each item is a
 * flags word, an id word unless it is a popup, and its text; a popup's children follow it at once,
 * and MF_END marks the last item of each level.
 */
#include "platform/menu_template.h"

#include "resource_forms/word_stream.h"

namespace platform::menu {

// A popup has no command id; its children follow it when encoded.
MenuTemplateItem Popup(std::u16string text, std::vector<MenuTemplateItem> items) {
    return {std::move(text), 0, MF_POPUP, std::move(items)};
}

MenuTemplateItem Item(std::u16string text, UINT id) {
    return {std::move(text), id, 0, {}};
}

MenuTemplateItem Separator() {
    return {u"", 0, MF_SEPARATOR, {}};
}

namespace {

// The caller's MF_END is cleared and set only on the last item of this level. A popup writes no id
// word, and its children are written right after its text, depth first. Ids are written as 16
// bits.
void EncodeLevel(const std::vector<MenuTemplateItem>& items, WordWriter& out) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuTemplateItem& item = items[i];
        const bool last = i + 1 == items.size();
        out.Word(static_cast<WORD>((item.flags & ~MF_END) | (last ? MF_END : 0)));
        if (!(item.flags & MF_POPUP)) {
            out.Word(static_cast<WORD>(item.id));
        }
        out.String(item.text);
        if (item.flags & MF_POPUP) {
            EncodeLevel(item.popup, out);
        }
    }
}

// Reads items up to and including the one marked MF_END.
bool DecodeLevel(WordReader& in, std::vector<MenuTemplateItem>& items, int depth) {
    // Nesting deeper than 16 levels is refused, which bounds the recursion on crafted data.
    constexpr int kMaxDepth = 16;
    if (depth > kMaxDepth) {
        return false;
    }
    for (;;) {
        MenuTemplateItem item;
        WORD flags = 0;
        if (!in.Word(flags)) {
            return false;
        }
        // MF_END is dropped from the stored flags, because encoding sets it again by position.
        item.flags = flags & ~MF_END;
        if (!(flags & MF_POPUP)) {
            WORD id = 0;
            if (!in.Word(id)) {
                return false;
            }
            item.id = id;
        }
        if (!in.String(item.text)) {
            return false;
        }
        if ((flags & MF_POPUP) && !DecodeLevel(in, item.popup, depth + 1)) {
            return false;
        }
        items.push_back(std::move(item));
        if (flags & MF_END) {
            return true;
        }
    }
}

}  // namespace

std::vector<BYTE> EncodeMenuTemplate(const std::vector<MenuTemplateItem>& items) {
    WordWriter out;
    out.Word(0);  // version
    out.Word(0);  // header size beyond these two words
    EncodeLevel(items, out);
    return out.Take();
}

// Only version 0 is accepted, and the stated extra header bytes are skipped. Data that ends right
// after the header is an empty menu, while a truncated item is refused.
std::optional<std::vector<MenuTemplateItem>> DecodeMenuTemplate(const BYTE* data,
                                                                std::size_t size) {
    WordReader in(data, size);
    WORD version = 0;
    WORD offset = 0;
    if (!in.Word(version) || !in.Word(offset) || version != 0 || !in.Skip(offset)) {
        return std::nullopt;
    }
    std::vector<MenuTemplateItem> items;
    if (in.AtEnd()) {
        return items;
    }
    if (!DecodeLevel(in, items, 0)) {
        return std::nullopt;
    }
    return items;
}

}  // namespace platform::menu
