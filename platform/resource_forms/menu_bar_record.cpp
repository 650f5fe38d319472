/*
 * Writes and reads a menu bar record as little-endian words: the menu id, the button count, then
 * seven words per button in a fixed order. One button therefore takes 4 + 14 = 18 bytes. Decoding
 * fails when fewer words remain than the count needs, and ignores any bytes after them.
 */
#include "platform/menu_bar_record.h"

#include "resource_forms/word_stream.h"

namespace platform::menu {

std::vector<BYTE> EncodeMenuBarRecord(const MenuBarRecord& record) {
    WordWriter out;
    out.Word(record.menuId);
    out.Word(static_cast<WORD>(record.buttons.size()));
    for (const MenuBarButton& button : record.buttons) {
        for (WORD word : {button.image, button.command, button.state, button.style, button.stringId,
                          button.reserved, button.popupIndex}) {
            out.Word(word);
        }
    }
    return out.Take();
}

std::optional<MenuBarRecord> DecodeMenuBarRecord(const BYTE* data, std::size_t size) {
    WordReader in(data, size);
    MenuBarRecord record;
    WORD count = 0;
    if (!in.Word(record.menuId) || !in.Word(count)) {
        return std::nullopt;
    }
    record.buttons.resize(count);
    for (MenuBarButton& button : record.buttons) {
        for (WORD* word : {&button.image, &button.command, &button.state, &button.style,
                           &button.stringId, &button.reserved, &button.popupIndex}) {
            if (!in.Word(*word)) {
                return std::nullopt;
            }
        }
    }
    return record;
}

}  // namespace platform::menu
