/*
 * Tests the localization manager against .lng files on the test device: listing the installed
 * languages, checking that each shipped one covers the program's texts, and looking texts up after
 * Init. A lookup tries the chosen language, then English, then gives "#" followed by the id. Every
 * test starts with the languages installed in SetUp and ends by releasing the manager in TearDown,
 * so a language chosen with Init does not carry into the next test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CLocalizationManager.h"
#include "LanguageFile.h"
#include "TestDevice.h"

namespace {

// Every string id the program fetches.
std::vector<UINT> ProgramStringIds() {
    // Only single ids are listed here; the two ranges are added by the loops below.
    std::vector<UINT> ids = {10100, 10101, 10102, 10103, 10104, 10105, 10106, 10300, 10301,
                             10302, 10303, 10305, 10306, 10307, 10400, 10401, 10402, 10501, 10502,
                             10601, 10602, 10603, 10604, 10801, 10802, 10803, 10804, 10805, 10901, 10902,
                             11101, 11102, 11300, 11301, 11302, 11400, 11401, 11500, 11503,
                             11600, 11601, 11602, 11701, 11702};
    // Adds 10701 to 10708 (eight ids), then 11200 to 11204 (five ids).
    for (UINT id = 10701; id <= 10708; ++id) {
        ids.push_back(id);
    }
    for (UINT id = 11200; id <= 11204; ++id) {
        ids.push_back(id);
    }
    return ids;
}

class LocalizationTest : public TestDevice {
  protected:
    void SetUp() override {
        TestDevice::SetUp();
        InstallLanguages();
    }
    void TearDown() override {
        // Release runs before the base teardown; the German test shows that after Release even
        // English is gone and lookups give placeholders.
        CLocalizationManager::Release();
        TestDevice::TearDown();
    }
    // Writes <name>.lng into the Languages folder, each char of text becoming one byte, so a UTF-8
    // literal such as "Teilmenü" is stored as UTF-8.
    void WriteLanguage(const std::u16string& name, const std::string& text) const {
        WriteDeviceFile(u"\\Program Files\\NUV\\Languages\\" + name + u".lng",
                        std::vector<BYTE>(text.begin(), text.end()));
    }
};

TEST_F(LocalizationTest, EveryShippedLanguageHasEveryTextOfTheProgram) {
    const std::vector<CString> languages = CLocalizationManager::GetLanguages();
    // At least two languages are required, so the loop cannot pass on an empty list.
    ASSERT_GE(languages.size(), 2u);
    for (const CString& language : languages) {
        const LanguageTable table = LoadLanguageFile(language);
        for (const UINT id : ProgramStringIds()) {
            const CString* text = table.Find(id);
            // A missing entry and an empty one both fail, since an empty text would fall back at
            // run time.
            EXPECT_TRUE(text != nullptr && !text->IsEmpty())
                << CString(language).ToUTF8() << " lacks " << id;
        }
    }
}

TEST_F(LocalizationTest, ListsTheInstalledLanguagesSorted) {
    // "Aaa" sorts before "Deutsch" and "English", so it must come first; the other two are only
    // checked to be present.
    WriteLanguage(u"Aaa", "10100=x\n");
    const std::vector<CString> languages = CLocalizationManager::GetLanguages();
    ASSERT_GE(languages.size(), 3u);
    EXPECT_EQ(languages[0], u"Aaa");
    EXPECT_NE(std::find(languages.begin(), languages.end(), CString(u"English")), languages.end());
    EXPECT_NE(std::find(languages.begin(), languages.end(), CString(u"Deutsch")), languages.end());
}

TEST_F(LocalizationTest, ChosenLanguageFallsBackToEnglishThenToAPlaceholder) {
    // Partial fills 10100 and leaves 10101 empty; 10103 is absent from it, and 4242 is in no
    // language.
    WriteLanguage(u"Partial", "10100=Teilmenü\n10101=\n");
    CLocalizationManager::Init(u"Partial");
    struct Case {
        UINT id;
        const char16_t* text;
    };
    for (const Case c : std::vector<Case>{{10100, u"Teilmenü"},
                                          {10101, u"Show groups"},  // empty text falls back
                                          {10103, u"Exit"},
                                          {4242, u"#4242"}}) {
        EXPECT_EQ(CLocalizationManager::GetString(c.id), c.text) << c.id;
    }
}

TEST_F(LocalizationTest, UnknownOrPathLikeNamesLeaveEnglish) {
    // evil.lng sits in NUV, the folder above Languages; neither the path-like names, an unknown
    // name nor an empty one may load it, and each leaves the English text.
    WriteDeviceFile(u"\\Program Files\\NUV\\evil.lng", {'1', '0', '1', '0', '0', '=', 'X'});
    for (const char16_t* name : {u"Klingon", u"..\\evil", u"../evil", u""}) {
        CLocalizationManager::Init(name);
        EXPECT_EQ(CLocalizationManager::GetString(10100), u"Menu");
    }
}

TEST_F(LocalizationTest, GermanIsUsedWhenChosen) {
    CLocalizationManager::Init(u"Deutsch");
    EXPECT_EQ(CLocalizationManager::GetString(10103), u"Beenden");
    CLocalizationManager::Release();
    EXPECT_EQ(CLocalizationManager::GetString(10103), u"#10103");
}

TEST_F(LocalizationTest, WithoutLanguageFilesEveryTextIsAPlaceholder) {
    // With the folder gone, neither the chosen language nor English can be found.
    std::filesystem::remove_all(Host(u"\\Program Files\\NUV\\Languages"));
    CLocalizationManager::Init(u"English");
    EXPECT_TRUE(CLocalizationManager::GetLanguages().empty());
    EXPECT_EQ(CLocalizationManager::GetString(10100), u"#10100");
}

}  // namespace
