/*
 * Tests the per-contact history file through its calls on a simulated device: appends, loads,
 * header encoding and the record walk. A file starts with a 44-byte fixed header, with marker and
 * version first, total record bytes at offset 4, record count at 34 and newest id at 38. Two
 * length-prefixed, zero-ended strings follow (key, then display name), and then the records. A
 * record is a 2-byte marker and a 4-byte length, then elements of 2-byte type, 2-byte length and
 * data; a full record has four (id, time, flags, text). The tests pin the byte layout, string and
 * text limits, recovery from damaged headers and records, all-or-nothing appends and the escaping
 * of keys in file names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "CBuffer.h"
#include "HistoryFile.h"
#include "HistoryPath.h"
#include "TestDevice.h"
#include "platform/testing/file_faults.h"

namespace {

using Bytes = std::vector<BYTE>;
namespace faults = platform::file_faults;

// The key has 6 characters, so the header strings take 2+7 and 2+5 bytes with their zero ends, and
// records start at byte 60.
const HistoryContact kContact{CString(u"123456"), CString(u"Anna")};
// A history file is named "1_", then the escaped key, then ".hlg", inside the History folder.
const std::u16string kContactFile = u"\\Program Files\\NUV\\History\\1_123456.hlg";

// Gives empty bytes when the record has no text element, so an empty collection reads as empty
// text.
Bytes TextOf(const CTLVCol& record) {
    const CTLV* text = record.GetTLV(kHistoryText);
    return text == nullptr ? Bytes()
                           : Bytes(text->GetData(), text->GetData() + text->GetDataLength());
}

// Returns 0 for a missing element or one whose length is not exactly 4. Numbers are stored high
// byte first, as the layout test shows with 0x01020304 stored as 1,2,3,4.
DWORD NumberOf(const CTLVCol& record, WORD type) {
    const CTLV* element = record.GetTLV(type);
    return element != nullptr && element->GetDataLength() == 4
               ? CBuffer::Unpack32(element->GetData())
               : 0;
}

class HistoryFileTest : public TestDevice {
  protected:
    // Checks LoadHistory's result against `expected` (0 is success) and still returns the records,
    // so failing cases can check that none came back.
    std::vector<CTLVCol> Load(const HistoryContact& contact = kContact, int expected = 0) {
        std::vector<CTLVCol> records;
        EXPECT_EQ(LoadHistory(contact, records), expected);
        return records;
    }
    // Uses time 1000 and received flags unless a test passes others. Returns the result code so
    // callers can assert 0 or a failure code.
    static int Append(const CString& text, DWORD time = 1000,
                      const BYTE* flags = kReceivedMessageFlags) {
        return AppendHistoryMessage(kContact, flags, time, text);
    }
};

TEST_F(HistoryFileTest, FirstMessageCreatesTheFileByteForByte) {
    // The time 0x01020304 makes the byte order visible in the expected bytes.
    ASSERT_EQ(Append(u"Hi", 0x01020304, kSentMessageFlags), 0);
    // 29 is the four elements, each with 4 bytes of type and length: 8 for the id, 8 for the time,
    // 7 for the 3 flag bytes and 6 for "Hi".
    const Bytes record = {0, 1, 0, 0, 0,   29,         // marker, collection length
                          0, 1, 0, 4, 0,   0,  0, 1,   // record id 1
                          0, 2, 0, 4, 1,   2,  3, 4,   // time
                          0, 3, 0, 3, 1,   0,  1,      // flags: sent
                          0, 4, 0, 2, 'H', 'i'};       // text
    Bytes expected = {'H', 'L', 'G', 1, 0, 0, 0, 35};  // total size 6 + 29
    // Bytes 8 to 33 stay zero in a new file.
    expected.resize(34, 0);
    const Bytes tail = {0, 0, 0,   1,                           // record count
                        0, 0, 0,   1,                           // newest id
                        0, 1,                                   // reserved, 1
                        0, 7, '1', '2', '3', '4', '5', '6', 0,  // key
                        0, 5, 'A', 'n', 'n', 'a', 0};           // display name
    expected.insert(expected.end(), tail.begin(), tail.end());
    ASSERT_EQ(expected.size(), 44u + 2 + 7 + 2 + 5);
    expected.insert(expected.end(), record.begin(), record.end());
    EXPECT_EQ(ReadDeviceFile(kContactFile), expected);
    // A successful append leaves no .tmp file behind.
    EXPECT_TRUE(ReadDeviceFile(kContactFile + u".tmp").empty());
}

TEST_F(HistoryFileTest, AppendsCountAndNumberRecordsAndLoadInOrder) {
    for (DWORD i = 1; i <= 3; ++i) {
        ASSERT_EQ(Append(CString::FromUTF8("message " + std::to_string(i)), 100 + i), 0);
    }
    const Bytes file = ReadDeviceFile(kContactFile);
    // Three appends make both the count at offset 34 and the newest id at 38 equal 3.
    EXPECT_EQ(CBuffer::Unpack32(&file[34]), 3u);
    EXPECT_EQ(CBuffer::Unpack32(&file[38]), 3u);
    const std::size_t headerSize = 44 + 2 + 7 + 2 + 5;
    // The total size at offset 4 counts only record bytes, not the 60 header bytes.
    EXPECT_EQ(CBuffer::Unpack32(&file[4]), file.size() - headerSize);

    const std::vector<CTLVCol> records = Load();
    ASSERT_EQ(records.size(), 3u);
    for (DWORD i = 1; i <= 3; ++i) {
        // Ids run 1, 2, 3 in file order, and the load returns the records in that order.
        EXPECT_EQ(NumberOf(records[i - 1], kHistoryRecordId), i);
        EXPECT_EQ(NumberOf(records[i - 1], kHistoryTime), 100 + i);
        const std::string text = "message " + std::to_string(i);
        EXPECT_EQ(TextOf(records[i - 1]), Bytes(text.begin(), text.end()));
    }
}

TEST_F(HistoryFileTest, HeaderStringsAreCutAtACharacterBoundaryAndNeverChangeLength) {
    struct Case {
        const char* name;
        std::u16string key;
        WORD fieldLength;  // text bytes + zero byte
    };
    // A key field holds at most 43 text bytes plus the zero. 60 ASCII digits are cut to 43. 42
    // digits plus a 2-byte UTF-8 character (44 bytes) drop the whole character and keep 42. 41
    // digits plus a 4-byte character keep 41. Exactly 43 bytes fit.
    const std::vector<Case> cases = {
        {"60 ASCII characters", std::u16string(60, u'7'), 44},
        {"two-byte character across the limit", std::u16string(42, u'1') + u"\u00E4", 43},
        {"four-byte character across the limit", std::u16string(41, u'1') + u"\U0001F600", 42},
        {"exactly 43 bytes", std::u16string(43, u'2'), 44},
    };
    for (const Case& c : cases) {
        const HistoryContact contact{CString(c.key), CString(u"N")};
        ASSERT_EQ(AppendHistoryMessage(contact, kReceivedMessageFlags, 1, u"a"), 0) << c.name;
        // The file name uses the full escaped key, not the cut copy kept in the header.
        const std::u16string file =
            u"\\Program Files\\NUV\\History\\1_" + EscapeHistoryKey(contact.key).Str() + u".hlg";
        const Bytes first = ReadDeviceFile(file);
        ASSERT_GT(first.size(), 44u + 2 + c.fieldLength) << c.name;
        // The key's length field sits right after the fixed header, at offset 44, and counts the
        // zero byte.
        EXPECT_EQ(CBuffer::Unpack16(&first[44]), c.fieldLength) << c.name;
        EXPECT_EQ(first[44 + 2 + c.fieldLength - 1], 0) << c.name;
        ASSERT_EQ(AppendHistoryMessage(contact, kReceivedMessageFlags, 2, u"a"), 0) << c.name;
        const Bytes second = ReadDeviceFile(file);
        ASSERT_GT(second.size(), first.size());
        // Every byte from the key field through the first record stays as it was after the second
        // append, so an append only changes the fixed header and adds bytes at the end.
        EXPECT_TRUE(std::equal(first.begin() + 44, first.end(), second.begin() + 44))
            << c.name << ": header strings or first record moved";
        EXPECT_EQ(Load(contact).size(), 2u) << c.name;
    }
}

TEST_F(HistoryFileTest, TextIsStoredUpToTheElementLimitAtACharacterBoundary) {
    struct Case {
        const char* name;
        std::u16string text;
        std::size_t storedBytes;
    };
    // Text is limited to 65535 bytes, the most a 2-byte element length can hold. 40000 two-byte
    // characters (80000 bytes) keep 32767 characters, or 65534 bytes. 30000 three-byte characters
    // keep 21845 characters, exactly 65535 bytes.
    const std::vector<Case> cases = {
        {"empty", u"", 0},
        {"exactly the limit", std::u16string(65535, u'x'), 65535},
        {"one byte over", std::u16string(65536, u'x'), 65535},
        {"two-byte characters", std::u16string(40000, u'\u00E4'), 65534},
        {"three-byte characters", std::u16string(30000, u'\u20AC'), 65535},
    };
    for (const Case& c : cases) {
        // All cases go into one file, so the records come back in case order.
        ASSERT_EQ(Append(CString(c.text)), 0) << c.name;
    }
    const std::vector<CTLVCol> records = Load();
    ASSERT_EQ(records.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Bytes text = TextOf(records[i]);
        EXPECT_EQ(text.size(), cases[i].storedBytes) << cases[i].name;
        CString back;
        back.ImportUTF8(reinterpret_cast<const char*>(text.data()), static_cast<int>(text.size()));
        // The stored bytes must decode to whole characters that form a prefix of the original
        // text.
        EXPECT_EQ(back.Str(), cases[i].text.substr(0, static_cast<std::size_t>(back.GetLength())))
            << cases[i].name << ": not a prefix of whole characters";
    }
}

// Rewrites the record count of the stored file.
void SetRecordCount(Bytes& file, DWORD count) {
    // The count sits at offset 34 as 4 bytes, high byte first.
    CBuffer::Pack32(&file[34], count);
}

TEST_F(HistoryFileTest, CountBeyondTheStoredRecordsGivesEmptyCollectionsAtTheEnd) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Append(u"text"), 0);
    }
    Bytes file = ReadDeviceFile(kContactFile);
    // Claims two records more than the three stored.
    SetRecordCount(file, 5);
    WriteDeviceFile(kContactFile, file);
    const std::vector<CTLVCol> records = Load();
    // The load still gives five entries: the three stored records with four elements each, then
    // one empty collection for each record the file lacks.
    ASSERT_EQ(records.size(), 5u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i].size(), 4u);
    }
    EXPECT_TRUE(records[3].empty());
    EXPECT_TRUE(records[4].empty());
}

TEST_F(HistoryFileTest, DamagedLengthsStopAtTheEndOfTheFile) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Append(u"text"), 0);
    }
    const Bytes good = ReadDeviceFile(kContactFile);
    const std::size_t firstRecord = 44 + 2 + 7 + 2 + 5;
    struct Case {
        const char* name;
        Bytes file;
        std::size_t records;
        std::size_t full;
    };
    Bytes secondTooLong = good;
    // The three records are the same size, so the second starts a third of the way into the record
    // bytes. Adding 2 skips its marker and reaches its 4-byte length.
    const std::size_t secondRecord = firstRecord + (good.size() - firstRecord) / 3;
    CBuffer::Pack32(&secondTooLong[secondRecord + 2], 0xFFFFFFF0);
    Bytes hugeCount = good;
    SetRecordCount(hugeCount, 0xFFFFFFFF);
    Bytes cutInRecord(good.begin(), good.end() - 3);
    // A length past the end leaves the later records empty but still counted. A huge count is
    // limited to one entry per six file bytes, the size of a record's marker and length. A last
    // record cut short is counted but is not full.
    const std::vector<Case> cases = {
        {"second record's length past the end", secondTooLong, 3, 1},
        {"count of four billion", hugeCount, good.size() / 6, 3},
        {"last record cut short", cutInRecord, 3, 2},
    };
    for (const Case& c : cases) {
        WriteDeviceFile(kContactFile, c.file);
        const std::vector<CTLVCol> records = Load();
        EXPECT_EQ(records.size(), c.records) << c.name;
        std::size_t full = 0;
        for (const CTLVCol& record : records) {
            full += record.size() == 4 ? 1 : 0;
        }
        EXPECT_EQ(full, c.full) << c.name;
    }
}

// A header that cannot be read is no reason to stop keeping history: the file is set aside
// whole and the history goes on in a new file.
TEST_F(HistoryFileTest, UnreadableHeadersAreSetAsideAndTheHistoryGoesOn) {
    ASSERT_EQ(Append(u"text"), 0);
    const Bytes good = ReadDeviceFile(kContactFile);
    Bytes version2 = good;
    // A version byte of 2 makes the load fail with code 3.
    version2[3] = 2;
    // The file is cut after the key field and one of the two bytes of the display name's length.
    Bytes nameCut(good.begin(), good.begin() + 44 + 2 + 7 + 1);
    struct Case {
        const char* name;
        Bytes file;
        int result;
    };
    // A load fails with 3 for the unknown version and with 2 for a header cut short, and gives no
    // records in either case.
    const std::vector<Case> cases = {
        {"version 2", version2, 3},
        {"fixed part cut", Bytes(good.begin(), good.begin() + 20), 2},
        {"second string cut", nameCut, 2},
    };
    for (const Case& c : cases) {
        // Clears the previous case's set-aside copy so that each case checks its own.
        std::filesystem::remove(Host(kContactFile + u".bad"));
        WriteDeviceFile(kContactFile, c.file);
        EXPECT_EQ(Load(kContact, c.result).size(), 0u) << c.name;
        // The append still succeeds: the old file is kept whole as .bad, and a new file starts
        // with record id 1.
        EXPECT_EQ(Append(u"more"), 0) << c.name;
        EXPECT_EQ(ReadDeviceFile(kContactFile + u".bad"), c.file) << c.name;
        const std::vector<CTLVCol> records = Load();
        ASSERT_EQ(records.size(), 1u) << c.name;
        EXPECT_EQ(TextOf(records[0]), Bytes({'m', 'o', 'r', 'e'})) << c.name;
        EXPECT_EQ(NumberOf(records[0], kHistoryRecordId), 1u) << c.name;
    }
}

TEST_F(HistoryFileTest, ReservedHeaderFieldsAreKept) {
    ASSERT_EQ(Append(u"one"), 0);
    Bytes file = ReadDeviceFile(kContactFile);
    // These offsets get distinct values, the three leading marker bytes among them. The append,
    // which updates the header, keeps each one as it found it.
    for (const std::size_t offset : {0u, 1u, 2u, 8u, 9u, 16u, 17u, 20u, 29u, 33u, 42u, 43u}) {
        file[offset] = static_cast<BYTE>(0xA0 + offset);
    }
    WriteDeviceFile(kContactFile, file);
    ASSERT_EQ(Append(u"two"), 0);
    const Bytes after = ReadDeviceFile(kContactFile);
    for (const std::size_t offset : {0u, 1u, 2u, 8u, 9u, 16u, 17u, 20u, 29u, 33u, 42u, 43u}) {
        EXPECT_EQ(after[offset], file[offset]) << "offset " << offset;
    }
}

// Another writer may have stored longer header strings than this program does; appends and
// loads read them whole and leave them as they are.
TEST_F(HistoryFileTest, LongerHeaderStringsAreReadWholeAndKept) {
    // The key is 200 bytes, far over the 43 this program writes. Its length of 201 with the zero
    // still fits in the low byte of the 2-byte field.
    const std::string key(200, 'k');
    Bytes file(kHistoryFixedHeaderSize, 0);
    file[0] = 'H';
    file[1] = 'L';
    file[2] = 'G';
    file[3] = 1;
    file.insert(file.end(), {0, static_cast<BYTE>(key.size() + 1)});
    file.insert(file.end(), key.begin(), key.end());
    // A display name "De", whose length field of 3 counts the zero byte.
    file.insert(file.end(), {0, 0, 3, 'D', 'e', 0});
    WriteDeviceFile(kContactFile, file);

    ASSERT_EQ(Append(u"first"), 0);
    ASSERT_EQ(Append(u"second"), 0);
    const Bytes after = ReadDeviceFile(kContactFile);
    // The header strings are byte for byte as written, even after two appends.
    EXPECT_EQ(Bytes(after.begin() + kHistoryFixedHeaderSize, after.begin() + file.size()),
              Bytes(file.begin() + kHistoryFixedHeaderSize, file.end()));
    const std::vector<CTLVCol> records = Load();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(TextOf(records[1]), Bytes({'s', 'e', 'c', 'o', 'n', 'd'}));
}

TEST_F(HistoryFileTest, ReadAndWriteHeaderRoundTrip) {
    HistoryHeader header;
    header.totalSize = 77;
    // A value in a reserved field must also survive the round trip.
    header.reserved13 = 0xDEADBEEF;
    header.recordCount = 4;
    header.newestId = 9;
    header.contactKey = u"k\u00E4y";
    header.displayName = u"";
    {
        FileHandle file = FileHandle::Open(kContactFile.c_str(), GENERIC_WRITE, CREATE_ALWAYS);
        ASSERT_EQ(WriteHistoryHeader(file, header), 0);
    }
    FileHandle file = FileHandle::Open(kContactFile.c_str(), GENERIC_READ, OPEN_EXISTING);
    HistoryHeader read;
    ASSERT_EQ(ReadHistoryHeader(file, read), 0);
    EXPECT_EQ(read, header);
    // The read stops right after the strings. That is 44, then 2 + 5 for "käy" (1+2+1 UTF-8 bytes
    // and a zero), then 2 + 1 for the empty name's zero byte.
    EXPECT_EQ(file.Position(), std::optional<DWORD>(44 + 2 + 5 + 2 + 1));
}

TEST_F(HistoryFileTest, MissingHistoryFolderStoresNothing) {
    std::filesystem::remove_all(Host(u"\\Program Files\\NUV\\History"));
    // Without the History folder both the append and the load return 1, and neither creates the
    // folder.
    EXPECT_EQ(Append(u"lost"), 1);
    EXPECT_EQ(Load(kContact, 1).size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(Host(u"\\Program Files\\NUV\\History")));
}

TEST_F(HistoryFileTest, LockedFileIsNeitherReplacedNorChanged) {
    ASSERT_EQ(Append(u"kept"), 0);
    const Bytes before = ReadDeviceFile(kContactFile);
    // While this read handle stays open, the append and the load both return 1, and the file keeps
    // its bytes.
    FileHandle lock = FileHandle::Open(kContactFile.c_str(), GENERIC_READ, OPEN_EXISTING);
    ASSERT_TRUE(lock.IsOpen());
    EXPECT_EQ(Append(u"blocked"), 1);
    EXPECT_EQ(Load(kContact, 1).size(), 0u);
    lock.Close();
    EXPECT_EQ(ReadDeviceFile(kContactFile), before);
}

TEST_F(HistoryFileTest, EmptyFileIsStartedAfresh) {
    // A zero-length file counts as new: the append writes a fresh header and gives the record id
    // 1.
    WriteDeviceFile(kContactFile, {});
    ASSERT_EQ(Append(u"first"), 0);
    const std::vector<CTLVCol> records = Load();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(NumberOf(records[0], kHistoryRecordId), 1u);
}

// A create, write, truncate or rename that fails at any step of an append, or a write that
// stops half way, leaves the file exactly as it was, with every earlier record.
TEST_F(HistoryFileTest, FailedAppendAtAnyStepLeavesTheFileAsItWas) {
    // Each fault mode runs once with no file and once with two earlier records.
    for (const auto mode : {faults::Mode::Fail, faults::Mode::ShortWrite}) {
        for (const bool existing : {false, true}) {
            std::filesystem::remove(Host(kContactFile));
            if (existing) {
                ASSERT_EQ(Append(u"earlier one"), 0);
                ASSERT_EQ(Append(u"earlier two"), 0);
            }
            const Bytes before = ReadDeviceFile(kContactFile);
            bool reachedSuccess = false;
            // Each pass lets one more counted file operation succeed before the injected fault,
            // until an append gets through untouched. At most 16 passes are run.
            for (int okOps = 0; okOps < 16 && !reachedSuccess; ++okOps) {
                faults::FailAfter(okOps, mode);
                const int result = Append(u"new message");
                faults::Reset();
                // Whatever step failed, no .tmp file is left behind.
                EXPECT_TRUE(ReadDeviceFile(kContactFile + u".tmp").empty());
                if (result == 0) {
                    reachedSuccess = true;
                    continue;
                }
                // A failed append returns 1 or 4 and leaves the file byte for byte as before.
                EXPECT_TRUE(result == 1 || result == 4) << "step " << okOps << ": " << result;
                EXPECT_EQ(ReadDeviceFile(kContactFile), before) << "step " << okOps;
            }
            EXPECT_TRUE(reachedSuccess);
            const std::vector<CTLVCol> records = Load();
            ASSERT_EQ(records.size(), existing ? 3u : 1u);
            // Failed attempts use up no id, so the last record's id equals the record count.
            EXPECT_EQ(NumberOf(records.back(), kHistoryRecordId), records.size());
        }
    }
}

// A process killed after writing a record but before its header leaves a whole record
// that no header counts: the next append counts it, and every later message follows it
// with the next id.
TEST_F(HistoryFileTest, AppendAfterAnUncountedRecordCountsIt) {
    ASSERT_EQ(Append(u"one"), 0);
    const Bytes committed = ReadDeviceFile(kContactFile);
    // Counted operations of an append: the open for writing, the record, the header.
    faults::FailAfter(2, faults::Mode::Stop);
    // The record reaches the disk but the header does not, so the append returns 4 and the file
    // has grown.
    EXPECT_EQ(Append(u"cut off"), 4);
    faults::Reset();
    ASSERT_GT(ReadDeviceFile(kContactFile).size(), committed.size());

    // This append counts the record that no header counted, so ids run 1 to 4 with "cut off" as 2.
    ASSERT_EQ(Append(u"two"), 0);
    ASSERT_EQ(Append(u"three"), 0);
    const std::vector<CTLVCol> records = Load();
    ASSERT_EQ(records.size(), 4u);
    const char* texts[] = {"one", "cut off", "two", "three"};
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(NumberOf(records[i], kHistoryRecordId), i + 1);
        EXPECT_EQ(TextOf(records[i]), Bytes(texts[i], texts[i] + std::strlen(texts[i])));
    }
    const Bytes file = ReadDeviceFile(kContactFile);
    const std::size_t headerSize = 44 + 2 + 7 + 2 + 5;
    // The header's total size again matches the bytes after the header strings.
    EXPECT_EQ(file.size(), headerSize + CBuffer::Unpack32(file.data() + 4));
    // Nothing was damaged, so nothing is set aside.
    EXPECT_FALSE(std::filesystem::exists(Host(kContactFile + u".bad")));
}

// A header whose fields disagree with the records on disk is repaired from them before the
// next append: no record is cut off, hidden or numbered twice, and the file is not set
// aside, as nothing in it is lost.
TEST_F(HistoryFileTest, HeaderThatDisagreesWithTheRecordsIsRepairedBeforeAnAppend) {
    for (int i = 1; i <= 5; ++i) {
        ASSERT_EQ(Append(CString::FromUTF8("message " + std::to_string(i))), 0);
    }
    const Bytes good = ReadDeviceFile(kContactFile);
    struct Case {
        const char* name;
        std::size_t offset;
        DWORD value;
    };
    // Each case damages one field of a good five-record file: the total size at 4, the count at 34
    // or the newest id at 38. In every case the new record gets id 6, following the five records
    // on disk whatever the damaged field says.
    const std::vector<Case> cases = {
        {"total size 0", 4, 0},
        {"total size beyond the file", 4, 0x00FFFFFF},
        {"count of four billion", 34, 0xFFFFFFFF},
        {"count too low", 34, 1},
        {"count 0", 34, 0},
        {"newest id too low", 38, 2},
        {"newest id at the end of its range", 38, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        Bytes damaged = good;
        CBuffer::Pack32(&damaged[c.offset], c.value);
        WriteDeviceFile(kContactFile, damaged);
        ASSERT_EQ(Append(u"message 6"), 0) << c.name;

        const std::vector<CTLVCol> records = Load();
        ASSERT_EQ(records.size(), 6u) << c.name;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::string text = "message " + std::to_string(i + 1);
            EXPECT_EQ(TextOf(records[i]), Bytes(text.begin(), text.end())) << c.name;
        }
        EXPECT_EQ(NumberOf(records[5], kHistoryRecordId), 6u) << c.name;
        const Bytes file = ReadDeviceFile(kContactFile);
        // The count is now 6, and the total size matches the file again.
        EXPECT_EQ(CBuffer::Unpack32(&file[34]), 6u) << c.name;
        EXPECT_EQ(file.size(), 44 + 2 + 7 + 2 + 5 + CBuffer::Unpack32(&file[4])) << c.name;
        EXPECT_FALSE(std::filesystem::exists(Host(kContactFile + u".bad"))) << c.name;
    }
}

// Bytes after the last whole record that make no record are damage: the file is set aside
// whole, and its whole records go on in a new file with the message.
TEST_F(HistoryFileTest, DamagedBytesAfterTheRecordsSetTheFileAside) {
    for (int i = 1; i <= 3; ++i) {
        ASSERT_EQ(Append(CString::FromUTF8("message " + std::to_string(i))), 0);
    }
    Bytes damaged = ReadDeviceFile(kContactFile);
    // Cutting three bytes leaves the third record partial, which leaves trailing bytes that make
    // no record.
    damaged.resize(damaged.size() - 3);
    WriteDeviceFile(kContactFile, damaged);

    ASSERT_EQ(Append(u"message 4"), 0);
    // The damaged file is kept whole as .bad. The new file holds the two whole records and then
    // the message, which takes id 3.
    EXPECT_EQ(ReadDeviceFile(kContactFile + u".bad"), damaged);
    const std::vector<CTLVCol> records = Load();
    ASSERT_EQ(records.size(), 3u);
    const char* texts[] = {"message 1", "message 2", "message 4"};
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(TextOf(records[i]), Bytes(texts[i], texts[i] + std::strlen(texts[i])));
    }
    EXPECT_EQ(NumberOf(records[2], kHistoryRecordId), 3u);
}

// History is the user's own, like the messages waiting in the outbox.
TEST_F(HistoryFileTest, NewHistoryFilesAreTheOwnersAlone) {
    ASSERT_EQ(Append(u"private"), 0);
    // New history files get owner read and write permission only.
    EXPECT_EQ(std::filesystem::status(Host(kContactFile)).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A header that counts a record the disk never got (an older writer that wrote its header
// first) is repaired before the next append: the new record follows the last one on disk
// with the next id, and no empty record is left in between.
TEST_F(HistoryFileTest, AppendAfterACountedRecordThatIsMissingKeepsEveryRecordReadable) {
    ASSERT_EQ(Append(u"one"), 0);
    Bytes file = ReadDeviceFile(kContactFile);
    const std::size_t oneRecord = CBuffer::Unpack32(file.data() + 4);
    // The header claims two records and twice the record bytes, but the disk holds only one
    // record.
    CBuffer::Pack32(file.data() + 4, static_cast<DWORD>(2 * oneRecord));
    CBuffer::Pack32(file.data() + 34, 2);
    CBuffer::Pack32(file.data() + 38, 2);
    WriteDeviceFile(kContactFile, file);

    ASSERT_EQ(Append(u"three"), 0);
    const std::vector<CTLVCol> records = Load();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(TextOf(records[0]), Bytes({'o', 'n', 'e'}));
    EXPECT_EQ(TextOf(records[1]), Bytes({'t', 'h', 'r', 'e', 'e'}));
    // The new message gets id 2, right after the one record on disk, and no empty entry stands in
    // for the missing record.
    EXPECT_EQ(NumberOf(records[1], kHistoryRecordId), 2u);
}

// The records that a walk over the whole file finds, each copied out of the file.
std::vector<CTLVCol> RecordsOfWholeFile(const Bytes& file) {
    HistoryHeader header;
    // The walk starts where the decoded header ends and uses the header's record count, with the
    // whole file in memory at once. A load that reads in parts must match it.
    const HeaderDecoding decoded = DecodeHistoryHeader(file, header);
    std::vector<CTLVCol> records;
    ForEachHistoryRecord(
        file, decoded.size, header.recordCount, [&records](std::span<const BYTE> collection) {
            records.emplace_back().Unpack(collection.data(), static_cast<DWORD>(collection.size()));
        });
    return records;
}

// A record is full when it has all four elements: id, time, flags and text.
std::size_t FullRecords(const std::vector<CTLVCol>& records) {
    return static_cast<std::size_t>(std::count_if(
        records.begin(), records.end(), [](const CTLVCol& record) { return record.size() == 4; }));
}

Bytes RecordBytes(DWORD id, std::size_t textLength) {
    // The text letter follows the id and cycles from a to z, so neighbouring records differ. The
    // size depends only on textLength, because the id and time are fixed 4-byte numbers.
    const std::string text(textLength, static_cast<char>('a' + id % 26));
    return EncodeHistoryRecord(
        BuildHistoryRecord(id, kReceivedMessageFlags, 1000 + id, CString::FromUTF8(text)));
}

// A history longer than the parts a load reads at a time gives the records that a walk over
// the whole file finds, wherever a part ends: in a record's prefix, inside its elements or
// between records. Damage after the first part is found as in a file read whole.
TEST_F(HistoryFileTest, LongHistoryLoadsAsTheWholeFileReads) {
    constexpr std::size_t kTextLength = 10;
    const std::size_t recordSize = RecordBytes(2, kTextLength).size();
    // Enough records to fill more than two load parts, plus 100.
    const std::size_t count = 2 * kHistoryLoadPartSize / recordSize + 100;
    Bytes later;  // every record after the first
    for (DWORD id = 2; id <= count; ++id) {
        const Bytes record = RecordBytes(id, kTextLength);
        later.insert(later.end(), record.begin(), record.end());
    }
    HistoryHeader header;
    header.contactKey = kContact.key;
    header.displayName = kContact.displayName;
    header.recordCount = static_cast<DWORD>(count);
    header.newestId = static_cast<DWORD>(count);
    // Only the first record's text length varies. The header's total size follows it, so the file
    // stays consistent.
    const auto fileWithFirstText = [&](std::size_t firstTextLength) {
        const Bytes first = RecordBytes(1, firstTextLength);
        header.totalSize = static_cast<DWORD>(first.size() + later.size());
        Bytes file = EncodeHistoryHeader(header);
        file.insert(file.end(), first.begin(), first.end());
        file.insert(file.end(), later.begin(), later.end());
        return file;
    };

    // A longer first record moves every later one a byte further past each part's end.
    for (std::size_t longer = 0; longer < recordSize; ++longer) {
        const Bytes file = fileWithFirstText(kTextLength + longer);
        WriteDeviceFile(kContactFile, file);
        const std::vector<CTLVCol> records = Load();
        ASSERT_EQ(records.size(), count) << longer;
        EXPECT_EQ(FullRecords(records), count) << longer;
        // The load that reads in parts must equal the whole-file walk at every shift.
        EXPECT_TRUE(records == RecordsOfWholeFile(file)) << longer;
        EXPECT_EQ(NumberOf(records.back(), kHistoryRecordId), count) << longer;
        EXPECT_EQ(TextOf(records.back()), Bytes(kTextLength, 'a' + count % 26)) << longer;
    }

    const Bytes good = fileWithFirstText(kTextLength);
    // The first record has the standard size here, so the records start count record sizes before
    // the end of the file.
    const std::size_t recordsStart = good.size() - count * recordSize;
    // This is the number of records wholly inside the first part, plus 10, so the damage falls at
    // the start of a record beyond the first part.
    const std::size_t pastFirstPart = (kHistoryLoadPartSize - recordsStart) / recordSize + 10;
    const std::size_t damagedAt = recordsStart + pastFirstPart * recordSize;
    struct Case {
        const char* name;
        Bytes file;
        std::size_t records;
        std::size_t full;
    };
    Bytes pastTheEnd = good;
    CBuffer::Pack32(&pastTheEnd[damagedAt + 2], 0xFFFFFFF0);
    Bytes oneBytePastTheEnd = good;
    CBuffer::Pack32(&oneBytePastTheEnd[damagedAt + 2],
                    static_cast<DWORD>(good.size() - damagedAt - 6 + 1));
    Bytes countBeyond = good;
    SetRecordCount(countBeyond, static_cast<DWORD>(count + 5));
    const Bytes cutInLastRecord(good.begin(), good.end() - 3);
    // The file is cut exactly where the second part ends. All `count` records are still listed,
    // but only those that end before the cut are full.
    const Bytes cutAtAPartEnd(good.begin(), good.begin() + 2 * kHistoryLoadPartSize);
    // After a damaged length, the records before it are full, and every later entry is empty but
    // still counted.
    const std::vector<Case> cases = {
        {"a record after the first part longer than the file", pastTheEnd, count, pastFirstPart},
        {"one byte past the end", oneBytePastTheEnd, count, pastFirstPart},
        {"count beyond the stored records", countBeyond, count + 5, count},
        {"last record cut short", cutInLastRecord, count, count - 1},
        {"file cut at the end of a part", cutAtAPartEnd, count,
         (2 * kHistoryLoadPartSize - recordsStart) / recordSize},
    };
    for (const Case& c : cases) {
        WriteDeviceFile(kContactFile, c.file);
        const std::vector<CTLVCol> records = Load();
        EXPECT_EQ(records.size(), c.records) << c.name;
        EXPECT_EQ(FullRecords(records), c.full) << c.name;
        EXPECT_TRUE(records == RecordsOfWholeFile(c.file)) << c.name;
    }
}

// A walk over a file that arrives a byte at a time visits each record once all its bytes
// are there, never earlier (not even before the records start), and the damaged ones as
// soon as the file's size shows them.
TEST_F(HistoryFileTest, RecordWalkVisitsEachRecordOnceItsBytesArrived) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Append(u"text"), 0);
    }
    Bytes file = ReadDeviceFile(kContactFile);
    SetRecordCount(file, 5);  // two beyond the stored ones
    HistoryHeader header;
    const std::size_t start = DecodeHistoryHeader(file, header).size;
    // The three records are equal in size, so each one ends at start plus a whole multiple of
    // recordSize.
    const std::size_t recordSize = (file.size() - start) / 3;
    HistoryRecordWalk walk(file, start, header.recordCount);
    std::size_t visited = 0;
    for (std::size_t arrived = 0; arrived <= file.size(); ++arrived) {
        // Step is told how many bytes have arrived so far. Each stored record is visited with a
        // span ending at the last arrived byte, that is, in the same step its final byte arrives.
        walk.Step(arrived, [&](std::span<const BYTE> collection) {
            ++visited;
            if (visited <= 3) {
                EXPECT_EQ(collection.data() + collection.size(), file.data() + arrived);
            } else {
                // The two counted records the file lacks come as empty spans, and only once the
                // whole file has arrived.
                EXPECT_TRUE(collection.empty());
            }
        });
        // No record has arrived before the records start; after that, one arrives per recordSize
        // bytes.
        const std::size_t whole = arrived < start ? 0 : (arrived - start) / recordSize;
        EXPECT_EQ(visited, arrived == file.size() ? 5 : whole) << arrived;
    }
}

// A load appends to the records it is given and leaves them as they were.
TEST_F(HistoryFileTest, LoadAppendsAfterRecordsAlreadyThere) {
    ASSERT_EQ(Append(u"one"), 0);
    ASSERT_EQ(Append(u"two"), 0);
    // A record already in the vector, with element type 9, must stay first and unchanged.
    std::vector<CTLVCol> records(1);
    records[0].push_back(CTLV(9, BYTE{9}));
    ASSERT_EQ(LoadHistory(kContact, records), 0);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0][0], CTLV(9, BYTE{9}));
    EXPECT_EQ(TextOf(records[1]), Bytes({'o', 'n', 'e'}));
    EXPECT_EQ(TextOf(records[2]), Bytes({'t', 'w', 'o'}));
}

TEST(EscapeHistoryKey, KeepsOrdinaryKeysAndEscapesEverythingUnsafe) {
    struct Case {
        std::u16string key;
        std::u16string escaped;
    };
    // Letters, digits, '@', '.' and non-ASCII letters stay as they are. Backslash, slash, colon,
    // '%', wildcards, quotes, angle brackets, the pipe, control characters and surrogate halves
    // become '%' and four hex digits of the UTF-16 unit. Escaping '%' itself keeps the mapping
    // one-to-one.
    const std::vector<Case> cases = {
        {u"123456789", u"123456789"},
        {u"name@example.com", u"name@example.com"},
        {u"..", u".."},
        {u"..\\..\\nuv_pda.nuv", u"..%005C..%005Cnuv_pda.nuv"},
        {u"../x", u"..%002Fx"},
        {u"c:stream", u"c%003Astream"},
        {u"100%", u"100%0025"},
        {u"a*?\"<>|b", u"a%002A%003F%0022%003C%003E%007Cb"},
        {std::u16string{u'a', 0, u'\n', 0x7F}, u"a%0000%000A%007F"},
        {std::u16string{0xD83D, 0xDE00}, u"%D83D%DE00"},
        {u"Grüße", u"Grüße"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeHistoryKey(CString(c.key)).Str(), c.escaped);
    }
}

TEST_F(HistoryFileTest, HostileKeysStayInsideTheHistoryFolder) {
    // A key with backslash path steps would lead out of the History folder if it were used
    // unescaped.
    const HistoryContact hostile{CString(u"..\\..\\nuv_pda"), CString(u"x")};
    ASSERT_EQ(AppendHistoryMessage(hostile, kReceivedMessageFlags, 1, u"text"), 0);
    EXPECT_TRUE(std::filesystem::exists(
        Host(u"\\Program Files\\NUV\\History\\1_..%005C..%005Cnuv_pda.hlg")));
    // The escaped name keeps the file inside the History folder, and nothing appears where the raw
    // key points.
    EXPECT_FALSE(std::filesystem::exists(Host(u"\\Program Files\\nuv_pda.hlg")));
    EXPECT_EQ(Load(hostile).size(), 1u);
}

}  // namespace
