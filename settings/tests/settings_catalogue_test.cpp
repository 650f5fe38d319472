/*
 * Checks the settings catalogue's getters and setters against the settings file. It covers each
 * setting's default when no file exists, how each kind of value is encoded in the client section,
 * and that a write saves at once. It also checks that unknown keys and short stored values are
 * tolerated. StoredInFile reloads the file into a cleared collection, so its checks see what was
 * saved rather than what is in memory.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "SettingsCatalogue.h"
#include "SettingsFile.h"
#include "SettingsSections.h"
#include "SettingsTestDevice.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace {

using Bytes = std::vector<BYTE>;

class SettingsCatalogueTest : public SettingsTestDevice {
  protected:  // The stored bytes of `key`, read back from the file as the next start would.
    // An absent key fails the test and yields no bytes, so the caller's comparison fails as well.
    static Bytes StoredInFile(WORD key) {
        GetSettingsCollection().clear();
        EXPECT_EQ(LoadSettings(), 0);
        const CTLVCol client = GetSettingsSection(kClientSection);
        const CTLV* element = client.GetTLV(key);
        if (element == nullptr) {
            ADD_FAILURE() << "key " << key << " not stored";
            return {};
        }
        return Bytes(element->GetData(), element->GetData() + element->GetDataLength());
    }
};

struct ByteSetting {
    const char* name;
    WORD key;
    // The value read when the file holds no element for `key`.
    unsigned fallback;
    std::function<unsigned()> read;
    std::function<void(int)> write;
};

std::vector<ByteSetting> ByteSettings() {
    return {
        {"SmileyMode", kSmileyModeKey, 1, ReadSmileyMode, WriteSmileyMode},
        {"HideOffline", kHideOfflineKey, 0, ReadHideOffline, WriteHideOffline},
        {"ShowGroups", kShowGroupsKey, 1, ReadShowGroups, WriteShowGroups},
        {"SaveHistory", kSaveHistoryKey, 1, ReadSaveHistory, WriteSaveHistory},
        {"SaveUnlistedHistory", kSaveUnlistedHistoryKey, 1, ReadSaveUnlistedHistory,
         WriteSaveUnlistedHistory},
        {"PlaySound", kPlaySoundKey, 1, ReadPlaySound, WritePlaySound},
        {"SendMode", kSendModeKey, 0, ReadSendMode, WriteSendMode},
        {"ShowDeliveryMarks", kShowDeliveryMarksKey, 0, ReadShowDeliveryMarks,
         WriteShowDeliveryMarks},
        {"MarkWaitingConversations", kMarkWaitingConversationsKey, 0, ReadMarkWaitingConversations,
         WriteMarkWaitingConversations},
        {"SendTyping", kSendTypingKey, 1, ReadSendTyping, WriteSendTyping},
        {"ShowMessageTimes", kShowMessageTimesKey, 0, ReadShowMessageTimes, WriteShowMessageTimes},
    };
}

TEST_F(SettingsCatalogueTest, WithoutASettingsFileEverySettingHasItsDefault) {
    // A load result of 1 means there is no settings file, so every getter falls back to its
    // default.
    ASSERT_EQ(LoadSettings(), 1);
    for (const ByteSetting& setting : ByteSettings()) {
        EXPECT_EQ(setting.read(), setting.fallback) << setting.name;
    }
    EXPECT_EQ(ReadLanguage(), u"English");
    EXPECT_EQ(ReadLastUpdateCheck().GetUnixTime(), 0u);

    // The expected font is built from the stock system font on the screen: the negated ascent as
    // its height, and its face.
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, GetStockObject(SYSTEM_FONT));
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(screen, &metrics));
    WCHAR face[33] = {};
    GetTextFaceW(screen, 32, face);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    const FontDescription systemFont{-metrics.tmAscent, CString(face)};
    EXPECT_LT(systemFont.height, 0);
    EXPECT_FALSE(systemFont.face.IsEmpty());
    EXPECT_EQ(ReadContactListFont(), systemFont);
    EXPECT_EQ(ReadChatFont(), systemFont);
}

TEST_F(SettingsCatalogueTest, ByteSettingsStoreTheirLowByteAndSaveAtOnce) {
    for (const ByteSetting& setting : ByteSettings()) {
        // Only the low byte is kept: 256 stores 0, 257 stores 1 and -1 stores 255.
        for (const int value : {0, 2, 7, 256, 257, -1}) {
            setting.write(value);
            const unsigned expected = static_cast<unsigned>(value) & 0xFF;
            EXPECT_EQ(setting.read(), expected) << setting.name << " " << value;
            EXPECT_EQ(StoredInFile(setting.key), Bytes{static_cast<BYTE>(expected)})
                << setting.name;
        }
    }
}

TEST_F(SettingsCatalogueTest, ElementsAreReplacedNeverRemoved) {
    WriteSendMode(2);
    WriteHideOffline(1);
    WriteSendMode(0);
    const CTLVCol client = GetSettingsSection(kClientSection);
    // Writing SendMode a second time replaced its element in place, so it stays first and the
    // count stays at two.
    ASSERT_EQ(client.size(), 2u);
    EXPECT_EQ(client[0], CTLV(kSendModeKey, BYTE{0}));
    EXPECT_EQ(client[1], CTLV(kHideOfflineKey, BYTE{1}));
}

TEST_F(SettingsCatalogueTest, FontsKeepTheirSignedHeightAndFace) {
    struct Case {
        FontDescription font;
        Bytes stored;
    };
    // A font is two big-endian bytes of signed height followed by the face in UTF-8, with no
    // length or terminator. For example, -13 is FF F3 and -32768 is 80 00, and an empty face
    // leaves just the height.
    const std::vector<Case> cases = {
        {{-13, CString(u"Tahoma")}, {0xFF, 0xF3, 'T', 'a', 'h', 'o', 'm', 'a'}},
        {{12, CString(u"DejaVu Sans")},
         {0x00, 0x0C, 'D', 'e', 'j', 'a', 'V', 'u', ' ', 'S', 'a', 'n', 's'}},
        {{-32768, CString(u"\u00C4")}, {0x80, 0x00, 0xC3, 0x84}},
        {{-1, CString()}, {0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        WriteChatFont(c.font);
        EXPECT_EQ(ReadChatFont(), c.font);
        EXPECT_EQ(StoredInFile(kChatFontKey), c.stored);
        WriteContactListFont(c.font);
        EXPECT_EQ(ReadContactListFont(), c.font);
    }
}

TEST_F(SettingsCatalogueTest, LanguageIsStoredAsUTF8AndMayBeEmpty) {
    WriteLanguage(u"Deutsch");
    EXPECT_EQ(ReadLanguage(), u"Deutsch");
    WriteLanguage(u"Русский");
    // The name's characters are stored as UTF-8 bytes, two per character here; an empty name is
    // kept as an element with no data.
    EXPECT_EQ(StoredInFile(kLanguageKey), Bytes({0xD0, 0xA0, 0xD1, 0x83, 0xD1, 0x81, 0xD1, 0x81,
                                                 0xD0, 0xBA, 0xD0, 0xB8, 0xD0, 0xB9}));
    EXPECT_EQ(ReadLanguage(), u"Русский");
    WriteLanguage(u"");
    EXPECT_TRUE(StoredInFile(kLanguageKey).empty());
    EXPECT_EQ(ReadLanguage(), u"");
}

TEST_F(SettingsCatalogueTest, LastUpdateCheckIsFourBigEndianBytes) {
    // The time is stored as four big-endian bytes; 0xFFFFFFFF reading back whole shows it is taken
    // as unsigned.
    WriteLastUpdateCheck(CTime(0x65536F00));
    EXPECT_EQ(ReadLastUpdateCheck().GetUnixTime(), 0x65536F00u);
    EXPECT_EQ(StoredInFile(kLastUpdateCheckKey), (Bytes{0x65, 0x53, 0x6F, 0x00}));
    WriteLastUpdateCheck(CTime(0xFFFFFFFF));
    EXPECT_EQ(ReadLastUpdateCheck().GetUnixTime(), 0xFFFFFFFFu);
}

// Settings a later version adds are elements of keys this version does not know: they are
// read past and kept when a known setting is written, so files go back and forth between
// versions without loss.
TEST_F(SettingsCatalogueTest, UnknownKeysAreReadPastAndKept) {
    CTLVCol client;
    // Key 200 has no setter in the catalogue; it must still be in the file after another setting
    // is saved.
    client.push_back(CTLV(WORD{200}, BYTE{7}));
    client.push_back(CTLV(kSendModeKey, BYTE{1}));
    PutSettingsSection(kClientSection, client);
    ASSERT_EQ(SaveSettings(), 0);
    GetSettingsCollection().clear();
    ASSERT_EQ(LoadSettings(), 0);
    EXPECT_EQ(ReadSendMode(), 1u);
    WritePlaySound(0);
    EXPECT_EQ(StoredInFile(200), Bytes{7});
    EXPECT_EQ(StoredInFile(kPlaySoundKey), Bytes{0});
}

TEST_F(SettingsCatalogueTest, ShortOrEmptyStoredValuesReadAsDefaults) {
    CTLVCol client;
    // A zero-length ShowGroups, a one-byte update time and a one-byte font are each shorter than
    // their encoding, so each reads as its default.
    client.push_back(CTLV(kShowGroupsKey, WORD{0}, nullptr));
    client.push_back(CTLV(kLastUpdateCheckKey, BYTE{9}));
    client.push_back(CTLV(kChatFontKey, BYTE{9}));
    ASSERT_TRUE(PutSettingsSection(kClientSection, client));
    EXPECT_EQ(ReadShowGroups(), 1u);
    EXPECT_EQ(ReadLastUpdateCheck().GetUnixTime(), 0u);
    EXPECT_EQ(ReadChatFont(), SystemFontDescription());
}

TEST_F(SettingsCatalogueTest, AFailedSaveKeepsTheValueInMemory) {
    // Removing the program's directory makes the save fail, yet the getter still returns the
    // written value.
    std::filesystem::remove_all(Host(u"\\Program Files\\NUV"));
    WritePlaySound(0);
    EXPECT_EQ(ReadPlaySound(), 0u);
}

}  // namespace
