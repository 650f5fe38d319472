/*
 * Writes the input as a fixed contact's history file. When it loads, a received message is
 * appended and the file is loaded again, so appending runs after whatever the input left.
 */
#include <vector>

#include "FuzzFileInput.h"
#include "FuzzTargets.h"
#include "HistoryFile.h"
#include "HistoryPath.h"

int FuzzLoadHistory(const std::uint8_t* data, std::size_t size) {
    const HistoryContact contact{CString(u"123456"), CString(u"Fuzz")};
    if (!WriteFuzzInput(GetHistoryPath(contact.key), data, size)) {
        return 0;
    }
    std::vector<CTLVCol> records;
    if (LoadHistory(contact, records) != 0) {
        return 0;
    }
    AppendHistoryMessage(contact, kReceivedMessageFlags, 1, u"fuzz");
    records.clear();
    LoadHistory(contact, records);
    return 0;
}
