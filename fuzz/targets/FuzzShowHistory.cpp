/*
 * Writes the fuzz input as the history file of a fixed contact, reads it back whole and builds the
 * viewer's messages from it. For each counted message, it aborts unless both the outline and the
 * built message have two elements.
 */
#include <cstdlib>
#include <memory>
#include <utility>

#include "FuzzFileInput.h"
#include "FuzzTargets.h"
#include "HistoryFile.h"
#include "HistoryMessages.h"
#include "HistoryPath.h"

int FuzzShowHistory(const std::uint8_t* data, std::size_t size) {
    const HistoryContact contact{CString(u"123456"), CString(u"Fuzz")};
    if (!WriteFuzzInput(GetHistoryPath(contact.key), data, size)) {
        return 0;
    }
    HistoryBytes history;
    // Any nonzero result (cannot open, short read, other header version) ends the run quietly.
    if (ReadHistoryBytes(contact, history) != 0) {
        return 0;
    }
    LOGFONTW font{};
    font.lfHeight = -14;
    const HistoryMessages messages(std::make_shared<const HistoryBytes>(std::move(history)),
                                   contact.displayName, CString(u"Me"), font);
    for (int index = 0; index < messages.GetCount(); ++index) {
        // Every message the viewer counts is made whole, as its outline says.
        const CLVItemOutline outline = messages.Outline(index);
        const CLVItem message = messages.Make(index);
        if (message.GetElementCount() != 2 || outline.elementCount != 2) {
            std::abort();
        }
    }
    return 0;
}
