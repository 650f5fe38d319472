// The history files of the fuzz seed corpus (damaged headers, cut records, ...) as the
// viewer reads them: every message it counts is made whole, as its outline says.
#include <gtest/gtest.h>

#include <utility>

#include "FuzzCorpus.h"
#include "FuzzFileInput.h"
#include "HistoryFile.h"
#include "HistoryMessages.h"
#include "HistoryPath.h"
#include "TestDevice.h"

namespace {

int ShowHistory(const std::uint8_t* data, std::size_t size) {
    const HistoryContact contact{CString(u"123456"), CString(u"Fuzz")};
    if (!WriteFuzzInput(GetHistoryPath(contact.key), data, size)) {
        return 0;
    }
    HistoryBytes history;
    if (ReadHistoryBytes(contact, history) != 0) {
        return 0;
    }
    LOGFONTW font{};
    font.lfHeight = -14;
    const HistoryMessages messages(std::move(history), contact.displayName, CString(u"Me"), font);
    for (int index = 0; index < messages.GetCount(); ++index) {
        const CLVItemOutline outline = messages.Outline(index);
        const CLVItem message = messages.Make(index);
        EXPECT_EQ(message.GetElementCount(), 2) << index;
        EXPECT_EQ(outline.elementCount, 2) << index;
    }
    return 0;
}

class FuzzCorpusTest : public TestDevice {};

TEST_F(FuzzCorpusTest, HistorySeedsShowWholeMessages) {
    RunFuzzCorpus("history", ShowHistory);
}

}  // namespace
