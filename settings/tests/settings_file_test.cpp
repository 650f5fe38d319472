/*
 * Tests the settings file's byte layout and its load and save rules. These cover the header, the
 * element encoding, the count field and which damaged files are refused. They also cover how a
 * file that failed to load is set aside before being replaced, owner and permissions across saves,
 * the skipping of unchanged saves, and that a failed save never alters the previous file. Loaded
 * clears the in-memory collection and reloads it, so it shows what a save put on disk.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CBuffer.h"
#include "SettingsFile.h"
#include "SettingsSections.h"
#include "SettingsTestDevice.h"
#include "platform/testing/file_faults.h"

namespace {

using Bytes = std::vector<BYTE>;
// The device path of the settings file; saves go through kTemporaryFile, which the tests expect to
// read back empty once a save is over.
const std::u16string kSettingsFile = u"\\Program Files\\NUV\\nuv_pda.nuv";
const std::u16string kTemporaryFile = u"\\Program Files\\NUV\\nuv_pda.nuv.tmp";

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// A settings file with the given name and block and the collection bytes `body`.
Bytes SettingsFileBytes(const std::string& name, const std::string& block, const Bytes& body,
                        std::size_t bodyLengthAdjust = 0) {
    // After the 9-byte prefix come 16 zero bytes, a big-endian 2-byte name length with the name,
    // and the same for the block. Then comes a 2-byte count fixed at 1, followed by the body. The
    // count is never matched to the body, since loading goes by the body's bytes.
    const Bytes rest = Concat({Bytes(16, 0),
                               {0, static_cast<BYTE>(name.size())},
                               Text(name),
                               {0, static_cast<BYTE>(block.size())},
                               Text(block),
                               {0, 1},
                               body});
    // The prefix is "NUVS", the byte 1, then this little-endian length of everything after it;
    // bodyLengthAdjust skews it away from the real size.
    const auto length = static_cast<DWORD>(rest.size() + bodyLengthAdjust);
    return Concat({Text("NUVS"),
                   {1, static_cast<BYTE>(length), static_cast<BYTE>(length >> 8),
                    static_cast<BYTE>(length >> 16), static_cast<BYTE>(length >> 24)},
                   rest});
}

class SettingsFileTest : public SettingsTestDevice {
  protected:
    static CTLVCol Loaded() {
        GetSettingsCollection().clear();
        EXPECT_EQ(LoadSettings(), 0);
        return GetSettingsCollection();
    }
};

TEST_F(SettingsFileTest, EmptyCollectionIsTheBare58ByteHeader) {
    ASSERT_EQ(SaveSettings(), 0);
    // The 4 + 5 prefix bytes are followed by 49 more: 16 zeros, 2 + 7 for the name, 2 + 20 for the
    // block text and a 2-byte count of 0, making 58 in all.
    const Bytes expected = Concat({Text("NUVS"),
                                   {1, 49, 0, 0, 0},
                                   Bytes(16, 0),
                                   {0, 7},
                                   Text("NUV_PDA"),
                                   {0, 20},
                                   Text("NUV settings file v1"),
                                   {0, 0}});
    EXPECT_EQ(ReadDeviceFile(kSettingsFile), expected);
    EXPECT_EQ(GetSettingsPath(), kSettingsFile.c_str());
}

TEST_F(SettingsFileTest, SavedCollectionFollowsTheHeader) {
    GetSettingsCollection().push_back(CTLV(7, BYTE{1}));
    GetSettingsCollection().push_back(CTLV(9, DWORD{0x0A0B0C0D}));
    ASSERT_EQ(SaveSettings(), 0);
    const Bytes file = ReadDeviceFile(kSettingsFile);
    // Element 7 with one byte takes 2 + 2 + 1 = 5 bytes and element 9 with a DWORD takes 2 + 2 + 4
    // = 8, so the length field grows from 49 to 62.
    ASSERT_EQ(file.size(), 58u + 5 + 8);
    EXPECT_EQ(Bytes(file.begin() + 5, file.begin() + 9), (Bytes{49 + 13, 0, 0, 0}));
    // From byte 56 come the count 2, then each element as a big-endian type, a big-endian length
    // and its data, with the DWORD in big-endian order too.
    EXPECT_EQ(Bytes(file.begin() + 56, file.end()),
              (Bytes{0, 2, 0, 7, 0, 1, 1, 0, 9, 0, 4, 0x0A, 0x0B, 0x0C, 0x0D}));
    EXPECT_TRUE(ReadDeviceFile(kTemporaryFile).empty());
}

TEST_F(SettingsFileTest, HeaderOnlyFileLoadsAsEmptyCollection) {
    WriteDeviceFile(kSettingsFile, SettingsFileBytes("NUV_PDA", std::string(20, 'x'), {}));
    // This element must be gone after the load, showing that a good load replaces the collection.
    GetSettingsCollection().push_back(CTLV(1, BYTE{1}));
    EXPECT_EQ(LoadSettings(), 0);
    EXPECT_TRUE(GetSettingsCollection().empty());
}

TEST_F(SettingsFileTest, LongerNameAndBlockAreSkippedByTheirLengths) {
    // The name and block lengths differ from what a save writes; the loader still reaches element
    // 5 by following them.
    WriteDeviceFile(kSettingsFile,
                    SettingsFileBytes("A_MUCH_LONGER_NAME", "short", {0, 5, 0, 1, 42}));
    const CTLVCol loaded = Loaded();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], CTLV(5, BYTE{42}));
}

TEST_F(SettingsFileTest, DamagedFilesLoadNothing) {
    const Bytes good = SettingsFileBytes("NUV_PDA", std::string(20, 'x'), {0, 5, 0, 1, 42});
    struct Case {
        const char* name;
        Bytes file;
        int expected;
    };
    // Offsets follow the layout above: bytes 5 to 8 are the length, byte 25 is the name length's
    // high byte and byte 34 the block length's.
    Bytes hugeLength = good;
    hugeLength[5] = hugeLength[6] = hugeLength[7] = hugeLength[8] = 0xFF;
    Bytes nameTooLong = good;
    nameTooLong[25] = 0xFF;  // name length runs past the body
    Bytes blockTooLong = good;
    blockTooLong[34] = 0x01;  // 256 + 20 bytes of block
    const std::vector<Case> cases = {
        {"empty file", {}, 2},
        {"8 bytes", Bytes(good.begin(), good.begin() + 8), 2},
        {"body shorter than its length", Bytes(good.begin(), good.end() - 1), 2},
        {"length beyond any file", hugeLength, 2},
        {"name length past the body", nameTooLong, 2},
        {"block length past the body", blockTooLong, 2},
        {"empty name and block", SettingsFileBytes("", "", {}), 0},
    };
    // Each case starts with a one-element collection; a refused file must leave that element in
    // place.
    for (const Case& c : cases) {
        WriteDeviceFile(kSettingsFile, c.file);
        GetSettingsCollection().clear();
        GetSettingsCollection().push_back(CTLV(1, BYTE{1}));
        EXPECT_EQ(LoadSettings(), c.expected) << c.name;
        if (c.expected != 0) {
            ASSERT_EQ(GetSettingsCollection().size(), 1u) << c.name << ": collection changed";
        }
    }
}

// A settings file that is there but cannot be loaded is kept as it was, beside the new one,
// and the user is told; the program goes on with its defaults.
TEST_F(SettingsFileTest, FileThatFailsToLoadIsSetAsideNeverOverwritten) {
    const Bytes good = SettingsFileBytes("NUV_PDA", std::string(20, 'x'), {0, 5, 0, 1, 42});
    Bytes nameTooLong = good;
    nameTooLong[25] = 0xFF;
    struct Case {
        const char* name;
        Bytes file;
        mode_t mode;
    };
    const Case cases[] = {
        {"cut by one byte", Bytes(good.begin(), good.end() - 1), 0644},
        {"damaged name length", nameTooLong, 0644},
        {"no permission to read", good, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.mode == 0 && geteuid() == 0) {
            continue;  // the superuser reads it anyway
        }
        std::filesystem::remove(Host(kSettingsFile + u".bad"));
        WriteDeviceFile(kSettingsFile, c.file);
        ASSERT_EQ(chmod(Host(kSettingsFile).c_str(), c.mode), 0);
        GetSettingsCollection().clear();
        // After the failed load the file is flagged and .bad is already named as where it will be
        // kept; the next save moves it there and writes the new file.
        EXPECT_NE(LoadSettings(), 0);
        EXPECT_TRUE(SettingsFileFailedToLoad());
        EXPECT_EQ(DamagedSettingsKeptAs(), CString(kSettingsFile + u".bad"));
        GetSettingsCollection().push_back(CTLV(7, BYTE{1}));
        ASSERT_EQ(SaveSettings(), 0);

        struct stat kept {};
        ASSERT_EQ(stat(Host(kSettingsFile + u".bad").c_str(), &kept), 0);
        // The moved file keeps its mode, 0 included, so it is made readable again before its bytes
        // are compared.
        EXPECT_EQ(kept.st_mode & 07777, c.mode);
        chmod(Host(kSettingsFile + u".bad").c_str(), 0644);
        EXPECT_EQ(ReadDeviceFile(kSettingsFile + u".bad"), c.file);
        // The new file loads, and a good load clears both the flag and the kept name.
        EXPECT_EQ(Loaded().size(), 1u);
        EXPECT_FALSE(SettingsFileFailedToLoad());
        EXPECT_TRUE(DamagedSettingsKeptAs().IsEmpty());
    }
}

TEST_F(SettingsFileTest, OlderSetAsideFilesAreKeptAndWithoutRoomTheFileIsLeftAlone) {
    // The length field says 65535 bytes follow while only three do, so every load fails with 2.
    const Bytes damaged = {'N', 'U', 'V', 'S', 1, 0xFF, 0xFF, 0, 0, 1, 2, 3};
    for (int run = 1; run <= 10; ++run) {
        WriteDeviceFile(kSettingsFile, damaged);
        EXPECT_EQ(LoadSettings(), 2);
        EXPECT_TRUE(SettingsFileFailedToLoad());
        const int saved = SaveSettings();
        if (run <= 9) {
            EXPECT_EQ(saved, 0) << run;
            // Run 1 moves the file to .bad, and run n, up to 9, moves it to .bad followed by the
            // digit n.
            const std::u16string suffix =
                run == 1 ? u".bad" : u".bad" + std::u16string(1, static_cast<char16_t>(u'0' + run));
            EXPECT_EQ(DamagedSettingsKeptAs(), CString(kSettingsFile + suffix)) << run;
        } else {
            // With no free name left, the kept name is the settings path itself and the save
            // returns 1.
            EXPECT_EQ(DamagedSettingsKeptAs(), CString(kSettingsFile));
            // .bad to .bad9 are taken: the damaged file stays where it is, untouched.
            EXPECT_EQ(saved, 1);
            EXPECT_EQ(ReadDeviceFile(kSettingsFile), damaged);
        }
    }
    EXPECT_EQ(ReadDeviceFile(kSettingsFile + u".bad"), damaged);
    EXPECT_EQ(ReadDeviceFile(kSettingsFile + u".bad9"), damaged);
}

TEST_F(SettingsFileTest, EmptyFileHoldsNothingToKeepAndIsReplaced) {
    WriteDeviceFile(kSettingsFile, {});
    // An empty file fails with 2 like a damaged one but is not flagged, so no .bad copy is made
    // and the save writes the 58-byte header in its place.
    EXPECT_EQ(LoadSettings(), 2);
    EXPECT_FALSE(SettingsFileFailedToLoad());
    ASSERT_EQ(SaveSettings(), 0);
    EXPECT_EQ(ReadDeviceFile(kSettingsFile).size(), 58u);
    EXPECT_FALSE(std::filesystem::exists(Host(kSettingsFile + u".bad")));
}

// Who may read the settings does not change when the program rewrites them.
TEST_F(SettingsFileTest, SavesKeepOwnerAndPermissions) {
    GetSettingsCollection().push_back(CTLV(5, BYTE{1}));
    ASSERT_EQ(SaveSettings(), 0);
    const auto file = Host(kSettingsFile);
    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    // Only the superuser can hand the file to another user, so the owner check runs only then.
    const bool mayGiveAway = geteuid() == 0;
    if (mayGiveAway) {
        ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(LoadSettings(), 0);
    GetSettingsCollection().push_back(CTLV(6, BYTE{2}));
    ASSERT_EQ(SaveSettings(), 0);
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    if (mayGiveAway) {
        EXPECT_EQ(info.st_uid, 65534u);
    }
    EXPECT_EQ(Loaded().size(), 2u);
}

// A file that reports no size but reads without end (a link into /proc) must not make the
// loader believe its length field: run in a process whose address space is limited, where a
// gigabyte buffer fails.
TEST_F(SettingsFileTest, FileThatReportsNoSizeAllocatesOnlyWhatItHolds) {
    // The threadsafe style runs the body in a freshly started child, so the address-space limit
    // set there does not reach this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::filesystem::remove(Host(kSettingsFile));
            std::filesystem::create_symlink("/proc/self/stat", Host(kSettingsFile));
            long pages = 0;
            std::ifstream("/proc/self/statm") >> pages;
            const rlim_t room = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (256 << 20);
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = room;
            setrlimit(RLIMIT_AS, &limit);
            const int result = LoadSettings();
            std::_Exit(result == 2 && SettingsFileFailedToLoad() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(SettingsFileTest, MissingFileIsFailureOne) {
    EXPECT_EQ(LoadSettings(), 1);
    EXPECT_FALSE(SettingsFileFailedToLoad());
    EXPECT_TRUE(GetSettingsCollection().empty());
}

TEST_F(SettingsFileTest, ElementsOfOtherTypesSurviveLoadAndSaveInOrder) {
    // The body holds four elements: type 9 with 'a','b', type 5 empty, type 77 with one byte and
    // type 1 empty, while the helper's count field still says 1.
    const Bytes body = {0, 9, 0, 2, 'a', 'b', 0, 5, 0, 0, 0, 77, 0, 1, 3, 0, 1, 0, 0};
    WriteDeviceFile(kSettingsFile, SettingsFileBytes("NUV_PDA", std::string(20, 'x'), body));
    ASSERT_EQ(LoadSettings(), 0);
    ASSERT_EQ(SaveSettings(), 0);
    const Bytes file = ReadDeviceFile(kSettingsFile);
    EXPECT_EQ(Bytes(file.begin() + 58, file.end()), body);
    // The save rewrites the count to the four elements it loaded, and keeps every element's bytes
    // and order.
    EXPECT_EQ(file[57], 4);
}

TEST_F(SettingsFileTest, CountFieldHoldsTheLowByteOfTheElementCount) {
    for (WORD i = 0; i < 300; ++i) {
        GetSettingsCollection().push_back(CTLV(static_cast<WORD>(100 + i), BYTE{1}));
    }
    ASSERT_EQ(SaveSettings(), 0);
    const Bytes file = ReadDeviceFile(kSettingsFile);
    // 300 is 0x012C, so the count field gets 0 and 44, its low byte only; a load still brings all
    // 300 back by reading elements to the end of the body.
    EXPECT_EQ(file[56], 0);
    EXPECT_EQ(file[57], 44);
    EXPECT_EQ(Loaded().size(), 300u);
}

TEST_F(SettingsFileTest, ProtocolPreferencesAreKeptPerProtocolWithTheirCount) {
    CTLVCol first;
    first.push_back(CTLV(1, BYTE{11}));
    CTLVCol second;
    second.push_back(CTLV(2, DWORD{22}));
    // Each put saves the file at once; Loaded below rereads it from disk.
    ASSERT_TRUE(PutProtocolPreferences(7, first));
    ASSERT_TRUE(PutProtocolPreferences(9, second));

    const CTLVCol afterTwo = Loaded();
    const CTLV* section = afterTwo.GetTLV(kProtocolPreferencesSection);
    ASSERT_NE(section, nullptr);
    // The section's data opens with a 2-byte count of protocols.
    EXPECT_EQ(CBuffer::Unpack16(section->GetData()), 2);
    EXPECT_EQ(GetProtocolPreferences(7), first);
    EXPECT_EQ(GetProtocolPreferences(9), second);
    EXPECT_TRUE(GetProtocolPreferences(8).empty());

    CTLVCol replaced;
    replaced.push_back(CTLV(3, BYTE{33}));
    ASSERT_TRUE(PutProtocolPreferences(7, replaced));
    // Each entry is a 2-byte protocol, the 2-byte length of its collection, then that collection's
    // elements; replacing protocol 7 keeps it in first place.
    const Bytes expectedSection = {0, 2,                                   // entry count
                                   0, 7, 0, 5, 0, 3, 0, 1, 33,             // protocol 7, replaced
                                   0, 9, 0, 8, 0, 2, 0, 4, 0,  0, 0, 22};  // protocol 9
    const CTLVCol afterReplace = Loaded();
    section = afterReplace.GetTLV(kProtocolPreferencesSection);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(Bytes(section->GetData(), section->GetData() + section->GetDataLength()),
              expectedSection);
}

TEST_F(SettingsFileTest, SectionsArePutInPlaceOrAppended) {
    GetSettingsCollection().push_back(CTLV(9, BYTE{1}));
    GetSettingsCollection().push_back(CTLV(kClientSection, BYTE{0}));
    GetSettingsCollection().push_back(CTLV(8, BYTE{1}));
    CTLVCol client;
    client.push_back(CTLV(1, BYTE{2}));
    ASSERT_TRUE(PutSettingsSection(kClientSection, client));
    // Key 12 is not present yet, so its section is appended after the other three.
    ASSERT_TRUE(PutSettingsSection(12, client));
    const CTLVCol& all = GetSettingsCollection();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1].GetType(), kClientSection);
    EXPECT_EQ(all[3].GetType(), 12);
    EXPECT_EQ(GetSettingsSection(kClientSection), client);
    EXPECT_TRUE(GetSettingsSection(4).empty());
}

TEST_F(SettingsFileTest, OversizedSectionIsRefusedAndTheOldOneKept) {
    CTLVCol small;
    small.push_back(CTLV(1, BYTE{1}));
    ASSERT_TRUE(PutSettingsSection(kClientSection, small));
    // One element holding kMaxDataLength bytes plus its 4-byte header makes the section too long
    // to store, so both puts return false and nothing is replaced or created.
    const Bytes blob(CTLV::kMaxDataLength, 1);
    CTLVCol huge;
    huge.push_back(CTLV(1, static_cast<WORD>(blob.size()), blob.data()));
    EXPECT_FALSE(PutSettingsSection(kClientSection, huge));
    EXPECT_FALSE(PutProtocolPreferences(3, huge));
    EXPECT_EQ(GetSettingsSection(kClientSection), small);
    EXPECT_EQ(GetSettingsCollection().GetTLV(kProtocolPreferencesSection), nullptr);
}

ino_t InodeOf(const std::filesystem::path& file) {
    struct stat info {};
    // Yields 0 when the file cannot be stat'ed.
    return stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A save that would write what the file already holds leaves it alone, so that a run that
// changed nothing does not rewrite a file edited by hand before it; a change, or a file
// that is gone, is written.
TEST_F(SettingsFileTest, FileIsWrittenOnlyWhenWhatItHoldsWouldChange) {
    const Bytes edited = SettingsFileBytes("NUV_PDA", "NUV settings file v1", {0, 5, 0, 1, 42});
    WriteDeviceFile(kSettingsFile, edited);
    ASSERT_EQ(LoadSettings(), 0);
    const auto file = Host(kSettingsFile);
    const ino_t loaded = InodeOf(file);
    // The loaded content would save to the same bytes, so no write happens and the file keeps its
    // inode.
    ASSERT_EQ(SaveSettings(), 0);
    EXPECT_EQ(InodeOf(file), loaded);
    EXPECT_EQ(ReadDeviceFile(kSettingsFile), edited);

    // Adding protocol preferences changes the bytes, so the file is replaced and gets a new inode;
    // putting the same section again writes nothing.
    ASSERT_TRUE(PutProtocolPreferences(7, {}));
    const ino_t changed = InodeOf(file);
    EXPECT_NE(changed, loaded);
    const Bytes written = ReadDeviceFile(kSettingsFile);
    EXPECT_NE(written, edited);
    ASSERT_TRUE(PutProtocolPreferences(7, {}));
    EXPECT_EQ(InodeOf(file), changed);

    // With the file gone, the unchanged collection is written again, byte for byte as before.
    std::filesystem::remove(file);
    ASSERT_EQ(SaveSettings(), 0);
    EXPECT_EQ(ReadDeviceFile(kSettingsFile), written);
}

// A failing create, write or rename at any step of a save, or a write that stops half
// way, leaves the previous file exactly as it was.
TEST_F(SettingsFileTest, FailedSaveAtAnyStepKeepsThePreviousFile) {
    GetSettingsCollection().push_back(CTLV(5, BYTE{1}));
    ASSERT_EQ(SaveSettings(), 0);
    const Bytes before = ReadDeviceFile(kSettingsFile);
    for (const auto mode :
         {platform::file_faults::Mode::Fail, platform::file_faults::Mode::ShortWrite}) {
        bool reachedSuccess = false;
        // okOps file operations succeed before the injected fault, so each round fails one step
        // later, until a round in which the save gets through or after 16 rounds.
        for (int okOps = 0; !reachedSuccess && okOps < 16; ++okOps) {
            GetSettingsCollection().clear();
            GetSettingsCollection().push_back(CTLV(5, BYTE{1}));
            GetSettingsCollection().push_back(CTLV(6, static_cast<DWORD>(okOps)));
            platform::file_faults::FailAfter(okOps, mode);
            const int result = SaveSettings();
            platform::file_faults::Reset();
            EXPECT_TRUE(ReadDeviceFile(kTemporaryFile).empty()) << "step " << okOps;
            if (result == 0) {
                reachedSuccess = true;
                EXPECT_EQ(Loaded().size(), 2u);
                break;
            }
            EXPECT_EQ(ReadDeviceFile(kSettingsFile), before) << "step " << okOps;
        }
        EXPECT_TRUE(reachedSuccess);
        // The collection is reset to the single element and saved, so the next fault mode starts
        // from the same file as `before`.
        ASSERT_EQ(LoadSettings(), 0);
        GetSettingsCollection().clear();
        GetSettingsCollection().push_back(CTLV(5, BYTE{1}));
        ASSERT_EQ(SaveSettings(), 0);
    }
}

}  // namespace
