// History files that UI tests write on the test's device themselves: Anna Berg's, from
// a list of messages, in the layout the program reads.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "CString.h"
#include "HistoryFile.h"
#include "HistoryFormat.h"
#include "program_runner.h"

namespace nuv::testing {

inline constexpr char kAnnaHistory[] = "History/1_281045.hlg";
// Anna Berg is the first contact of the first group: row 1 under the group's header.
inline constexpr char kOpenAnnasHistory[] =
    "net login\nwait 500\nkey down\nkey soft2\nmenu History\n";
// The first message's time; each later one a minute later.
inline constexpr DWORD kFirstMessageTime = 1767258060;  // 2026-01-01 09:01:00 UTC

struct StoredMessage {
    bool sent;
    std::u16string text;
};

inline std::vector<BYTE> HistoryFileBytes(const std::vector<StoredMessage>& messages,
                                          const CString& key = CString(u"281045"),
                                          const CString& name = CString(u"Anna Berg")) {
    HistoryHeader header;
    header.contactKey = key;
    header.displayName = name;
    std::vector<BYTE> records;
    DWORD id = 0;
    for (const StoredMessage& message : messages) {
        const std::vector<BYTE> record = EncodeHistoryRecord(
            BuildHistoryRecord(id + 1, message.sent ? kSentMessageFlags : kReceivedMessageFlags,
                               kFirstMessageTime + id * 60, CString(message.text.c_str())));
        records.insert(records.end(), record.begin(), record.end());
        ++id;
    }
    header.totalSize = static_cast<DWORD>(records.size());
    header.recordCount = id;
    header.newestId = id;
    std::vector<BYTE> file = EncodeHistoryHeader(header);
    file.insert(file.end(), records.begin(), records.end());
    return file;
}

// "message number 1" to "message number `count`", received and sent in turn.
inline std::vector<StoredMessage> NumberedMessages(int count) {
    std::vector<StoredMessage> messages;
    for (int i = 1; i <= count; ++i) {
        const std::string number = std::to_string(i);
        messages.push_back(
            {i % 2 == 0, u"message number " + std::u16string(number.begin(), number.end())});
    }
    return messages;
}

class HistoryProgramTest : public ProgramRunner {
  protected:
    // Writes `bytes` as the history file `name` ("History/1_<key>.hlg") of the device.
    void Store(const std::vector<BYTE>& bytes, const std::string& name = kAnnaHistory) {
        fs::create_directories(ProgramFile("History"));
        std::ofstream(ProgramFile(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
};

}  // namespace nuv::testing
