// The settings list and its pages as a user meets them: open Settings from the main menu,
// walk the list with the pad and taps, change a page's values, OK or Back, and see what
// was stored in the settings file and what changed on the screen.
#include <array>
#include <cstdlib>
#include <map>
#include <set>
#include <span>
#include <sstream>

#include "SettingsCatalogue.h"
#include "SettingsFile.h"
#include "SettingsFileFormat.h"
#include "SettingsSections.h"
#include "program_runner.h"

namespace nuv::testing {
namespace {

constexpr WORD kClientSection = 5;
const std::string kOpenSettings = "idle\nkey soft1\nmenu Settings\n";
// From the top of the list: Contact list font, Chat > {Chat font, Sending, Messages},
// Smileys, History, Sound, Language.
const std::string kOpenSmileys = kOpenSettings + "key down\nkey down\nkey enter\n";
const std::string kOpenHistory = kOpenSettings + "tap 120 109\n";
const std::string kOpenSound = kOpenSettings + "tap 120 133\n";
const std::string kOpenLanguage = kOpenSettings + "tap 120 157\n";
const std::string kOpenSending = kOpenSettings + "key down\nkey enter\nkey down\nkey enter\n";
const std::string kOpenMessages =
    kOpenSettings + "key down\nkey enter\nkey down\nkey down\nkey enter\n";
const std::string kOpenContactListFont = kOpenSettings + "key enter\n";
const std::string kOpenChatFont = kOpenSettings + "tap 120 61\nkey enter\n";

// Elements of the client section in their stored form.
CTLV Font(WORD key, int height, const std::string& face) {
    std::vector<BYTE> data = {static_cast<BYTE>((height >> 8) & 0xFF),
                              static_cast<BYTE>(height & 0xFF)};
    data.insert(data.end(), face.begin(), face.end());
    return CTLV(key, static_cast<WORD>(data.size()), data.data());
}
CTLV Text(WORD key, const std::string& text) {
    return CTLV(key, static_cast<WORD>(text.size()), reinterpret_cast<const BYTE*>(text.data()));
}

class PreferencesTest : public ProgramRunner {
  protected:
    void TearDown() override {
        GetSettingsCollection().clear();
        ProgramRunner::TearDown();
    }

    std::vector<BYTE> SettingsBytes() const {
        const std::string text = ReadText(ProgramFile("nuv_pda.nuv"));
        return std::vector<BYTE>(text.begin(), text.end());
    }

    // Makes the stored settings what the program reads through the catalogue's getters,
    // here in the test.
    void ReadBackSettings() const {
        const std::vector<BYTE> bytes = SettingsBytes();
        ASSERT_GE(bytes.size(), kSettingsPrefixSize);
        const std::span<const BYTE, kSettingsPrefixSize> prefix(bytes.data(), kSettingsPrefixSize);
        ASSERT_EQ(SettingsBodyLength(prefix), bytes.size() - kSettingsPrefixSize);
        CTLVCol settings;
        ASSERT_EQ(ParseSettingsBody(std::span(bytes).subspan(kSettingsPrefixSize), settings),
                  kSettingsDone);
        GetSettingsCollection() = std::move(settings);
    }

    // The stored client section, where the pages keep their values; the program also
    // rewrites the file's other sections when it ends.
    std::vector<BYTE> ClientSection() const {
        ReadBackSettings();
        return GetSettingsSection(kClientSection).Serialize();
    }

    // Installs the program, then stores a settings file whose client section holds
    // `elements`.
    void StoreSettings(const std::vector<CTLV>& elements) {
        ASSERT_EQ(RunScript("idle\n"), 0);
        CTLVCol client;
        for (const CTLV& element : elements) {
            client.push_back(element);
        }
        GetSettingsCollection().clear();
        PutSettingsSection(kClientSection, client);
        std::vector<BYTE> bytes = BuildSettingsHeader(GetSettingsCollection());
        const std::vector<BYTE> body = GetSettingsCollection().Serialize();
        bytes.insert(bytes.end(), body.begin(), body.end());
        std::ofstream(ProgramFile("nuv_pda.nuv"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        GetSettingsCollection().clear();
    }

    // The text-map entry `text` of a dump: its rectangle's width.
    int DrawnWidth(const std::string& dump, const std::string& text) const {
        // The dump owns the text it points into.
        const ScreenDump shown = ReadDump(File(dump));
        const DumpText* drawn = shown.FirstText(text);
        return drawn == nullptr ? -1 : static_cast<int>(drawn->rect.right - drawn->rect.left);
    }
    bool Drawn(const std::string& dump, const std::string& text) const {
        return DrawnWidth(dump, text) >= 0;
    }
    std::string Dump(const std::string& name) const { return "dump " + File(name).string() + "\n"; }
};

TEST_F(PreferencesTest, TheListOpensEveryPageAndBackStoresNothing) {
    ASSERT_EQ(RunScript(kOpenSettings +
                        "expect-text Contact list font\n"
                        "expect-text Chat\n"
                        "expect-text Smileys\n"
                        "expect-text History\n"
                        "expect-text Sound\n"
                        "expect-text Language\n"
                        // the font page, left with the hardware Back key
                        "key enter\n"
                        "expect-text Font:\n"
                        "expect-text Size:\n"
                        "expect-text AaBbCcXxYyZz\n"
                        "key down\n"
                        "key back\n"
                        "expect-no-text Font:\n"
                        // the conversation sub-list by a tap, its pages by the pad
                        "tap 120 61\n"
                        "expect-text Chat font\n"
                        "expect-text Sending\n"
                        "key enter\n"
                        "expect-text Font:\n"
                        "button Back\n"
                        "key down\n"
                        "key enter\n"
                        "expect-text Send by Enter\n"
                        "button Send by Enter\n"
                        "button Back\n"
                        "expect-text Chat font\n"
                        "key left\n"
                        "expect-text Contact list font\n"
                        // the plain pages, each changed and left with Back
                        "tap 120 85\n"
                        "expect-text Smileys as text\n"
                        "expect-text The change takes effect when NUV is started again.\n"
                        "button Smileys as text\n"
                        "key back\n"
                        "tap 120 109\n"
                        "expect-text Save message history\n"
                        "button Save message history\n"
                        "button Back\n"
                        "tap 120 133\n"
                        "button Play sound\n"
                        "button Back\n"
                        "tap 120 157\n"
                        "expect-text The new language is used when NUV is started again.\n"
                        "tap 120 46\n"
                        "tap 120 65\n"
                        "button Back\n"
                        // and the list closes with Back
                        "key back\n"
                        "expect-text Menu\n"
                        "expect-no-text Contact list font\n"),
              0);
    EXPECT_TRUE(ClientSection().empty());
}

struct StoreCase {
    const char* name;
    std::vector<CTLV> stored;  // before the page opens
    std::string script;        // opens a page and uses it
    unsigned (*read)();
    unsigned expected;
};

class PreferencesStoreTest : public PreferencesTest,
                             public ::testing::WithParamInterface<StoreCase> {};

TEST_P(PreferencesStoreTest, OkStoresWhatThePageShows) {
    const StoreCase& test = GetParam();
    StoreSettings(test.stored);
    ASSERT_EQ(RunScript(test.script + "expect-text Menu\n"), 0);
    ReadBackSettings();
    EXPECT_EQ(test.read(), test.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PreferencesStoreTest,
    ::testing::Values(
        StoreCase{"SmileysAsText",
                  {},
                  kOpenSmileys + "button Smileys as text\nbutton OK\nkey back\n",
                  ReadSmileyMode,
                  2},
        StoreCase{"HistoryOff",
                  {},
                  kOpenHistory + "button Save message history\nbutton OK\nkey back\n",
                  ReadSaveHistory,
                  0},
        StoreCase{"UnlistedHistoryKept",
                  {},
                  kOpenHistory + "button Save message history\nbutton OK\nkey back\n",
                  ReadSaveUnlistedHistory,
                  1},
        StoreCase{"SoundOffWithTheDoneButton",
                  {},
                  kOpenSound + "button Play sound\nbutton ok\nkey back\n",
                  ReadPlaySound,
                  0},
        StoreCase{"SendByDoubleEnter",
                  {},
                  kOpenSending +
                      "button Send by Enter\nbutton Double Enter\nbutton OK\nkey back\nkey back\n",
                  ReadSendMode,
                  2},
        StoreCase{"SendBySingleEnter",
                  {},
                  kOpenSending + "button Send by Enter\nbutton OK\nkey back\nkey back\n",
                  ReadSendMode,
                  1},
        // unchecking "Send by Enter" disables "Double Enter", and its check no longer counts
        StoreCase{"SendByEnterOffIgnoresDoubleEnter",
                  {CTLV(kSendModeKey, BYTE{2})},
                  kOpenSending + "button Send by Enter\nbutton OK\nkey back\nkey back\n",
                  ReadSendMode,
                  0},
        StoreCase{"DeliveryMarksShown",
                  {},
                  kOpenMessages + "button Show delivery marks\nbutton OK\nkey back\nkey back\n",
                  ReadShowDeliveryMarks,
                  1},
        StoreCase{
            "WaitingConversationsMarked",
            {},
            kOpenMessages + "button Mark conversations that wait\nbutton OK\nkey back\nkey back\n",
            ReadMarkWaitingConversations,
            1},
        StoreCase{
            "TypingKeptToOneself",
            {},
            kOpenMessages + "button Let others see when I type\nbutton OK\nkey back\nkey back\n",
            ReadSendTyping,
            0},
        StoreCase{"MessageTimesShown",
                  {},
                  kOpenMessages + "button Show message times\nbutton OK\nkey back\nkey back\n",
                  ReadShowMessageTimes,
                  1}),
    [](const ::testing::TestParamInfo<StoreCase>& param) { return std::string(param.param.name); });

TEST_F(PreferencesTest, ContactListFontChangesAtOnceAndIsKept) {
    ASSERT_EQ(RunScript("net login\n"
                        "wait 500\n" +
                        Dump("before.json") + "key soft1\nmenu Settings\nkey enter\n" +
                        // the stored default face is listed and chosen; a tap picks another
                        Dump("page.json") +
                        "tap 150 46\n"
                        "tap 150 65\n"
                        "button OK\n"
                        "key back\n" +
                        Dump("after.json")),
              0);
    EXPECT_TRUE(Drawn("page.json", "Tahoma"));
    EXPECT_TRUE(Drawn("page.json", "8"));
    const int before = DrawnWidth("before.json", "Anna Berg");
    const int after = DrawnWidth("after.json", "Anna Berg");
    ASSERT_GT(before, 0);
    EXPECT_NE(after, before);

    ReadBackSettings();
    const FontDescription stored = ReadContactListFont();
    EXPECT_EQ(stored.face.Str(), u"Courier New");
    EXPECT_EQ(stored.height, -11);  // 8 points at 96 dpi: 768 / 72 = 10 remainder 48

    // The next start draws the list in the stored font.
    ASSERT_EQ(RunScript("net login\nwait 500\n" + Dump("restarted.json")), 0);
    EXPECT_EQ(DrawnWidth("restarted.json", "Anna Berg"), after);
}

// The cases that decide what a page shows and whether OK stores anything at all; OK that
// stores nothing leaves the file's bytes as they were.
struct EdgeCase {
    const char* name;
    std::vector<CTLV> stored;
    bool vga;
    std::string script;
    std::string shown;  // drawn on the page ("" for nothing to check)
    std::string notShown;
    std::string close;  // back from the list to the main screen
};

class PreferencesEdgeTest : public PreferencesTest,
                            public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(PreferencesEdgeTest, OkStoresNothingThePageDoesNotShow) {
    const EdgeCase& test = GetParam();
    StoreSettings(test.stored);
    const std::vector<BYTE> before = ClientSection();
    const std::string script =
        test.script + Dump("page.json") + "button OK\n" + test.close + "expect-text Menu\n";
    ASSERT_EQ(RunScript(script, test.vga ? Options{"--vga"} : Options{}), 0);
    if (!test.shown.empty()) {
        EXPECT_TRUE(Drawn("page.json", test.shown));
    }
    if (!test.notShown.empty()) {
        EXPECT_FALSE(Drawn("page.json", test.notShown));
    }
    EXPECT_EQ(ClientSection(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PreferencesEdgeTest,
    ::testing::Values(
        // a smiley mode out of range checks no radio, so OK has nothing to store
        EdgeCase{"SmileyModeFive",
                 {CTLV(kSmileyModeKey, BYTE{5})},
                 false,
                 kOpenSmileys,
                 "",
                 "",
                 "key back\n"},
        // no installed language begins with the stored name
        EdgeCase{"NoMatchingLanguage",
                 {Text(kLanguageKey, "Klingon")},
                 false,
                 kOpenLanguage,
                 "",
                 "English",
                 "key back\n"},
        // a stored face the device does not list selects no face
        EdgeCase{"UnlistedFace",
                 {Font(kChatFontKey, -16, "Wingdings")},
                 false,
                 kOpenChatFont,
                 "12",
                 "Wingdings",
                 "key back\nkey back\n"},
        // 16 pixels at 192 dpi are 6 points, which the size list does not offer
        EdgeCase{"UnlistedSizeAtVga",
                 {Font(kChatFontKey, -16, "Tahoma")},
                 true,
                 kOpenChatFont,
                 "Tahoma",
                 "",
                 "key back\nkey back\n"}),
    [](const ::testing::TestParamInfo<EdgeCase>& param) { return std::string(param.param.name); });

// A stored face the page does not list: one the device draws under another listed name is
// listed and selected as stored; one it cannot draw shows no face and stays stored. Either
// way a new size is stored with it.
struct StoredFaceCase {
    const char* face;
    bool shown;
};

class StoredFaceTest : public PreferencesTest,
                       public ::testing::WithParamInterface<StoredFaceCase> {};

TEST_P(StoredFaceTest, ANewSizeIsStoredWithTheStoredFace) {
    for (const int scale : {1, 2}) {
        StoreSettings({Font(kChatFontKey, -16 * scale, GetParam().face)});
        // From 12 points one step on to 14 points.
        ASSERT_EQ(RunScript(kOpenSettings + "tap 120 " + std::to_string(61 * scale) +
                                "\nkey enter\n" + Dump("page.json") +
                                "key down\n"
                                "key right\n"
                                "button OK\n"
                                "expect-text Chat font\n",
                            ScreenOptions(scale)),
                  0)
            << "scale " << scale;
        EXPECT_EQ(Drawn("page.json", GetParam().face), GetParam().shown) << "scale " << scale;
        EXPECT_TRUE(Drawn("page.json", "12")) << "scale " << scale;
        ReadBackSettings();
        const FontDescription stored = ReadChatFont();
        EXPECT_EQ(stored.face.ToUTF8(), GetParam().face) << "scale " << scale;
        // 14 points: 19 pixels at 96 dpi (1344 / 72 = 18 remainder 48), 37 at 192 dpi.
        EXPECT_EQ(stored.height, scale == 1 ? -19 : -37) << "scale " << scale;
        GetSettingsCollection().clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, StoredFaceTest,
                         ::testing::Values(StoredFaceCase{"DejaVu Sans Mono", true},
                                           StoredFaceCase{"Wingdings", false}),
                         [](const ::testing::TestParamInfo<StoredFaceCase>& param) {
                             return std::string(param.param.shown ? "Drawable" : "NotDrawable");
                         });

TEST_F(PreferencesTest, HistoryOffWritesNoRecord) {
    ASSERT_EQ(
        RunScript(kOpenHistory + "button Save message history\n"
                                 "button Save message history from users not in my contact list\n"
                                 "button OK\n"
                                 "key back\n"
                                 "net login\n"
                                 "wait 500\n"
                                 "net message 420117 Meeting moved to 3pm\n"
                                 "wait 500\n"),
        0);
    EXPECT_FALSE(fs::exists(ProgramFile("History/1_420117.hlg")));
}

TEST_F(PreferencesTest, AnUnwritableSettingsFileIsReportedOnceAndTheValuesHoldForTheRun) {
    StoreSettings({CTLV(kSaveHistoryKey, BYTE{1})});
    const std::vector<BYTE> before = SettingsBytes();
    // The save's temporary file cannot be made where a folder has its name.
    fs::create_directories(ProgramFile("nuv_pda.nuv.tmp"));
    ASSERT_EQ(
        RunScript(kOpenHistory + "button Save message history\n"
                                 "button Save message history from users not in my contact list\n"
                                 "button OK\n"
                                 "expect-text The settings could not be saved.\n"
                                 "answer ok\n"
                                 "expect-no-text The settings could not be saved.\n"
                                 "key back\n"
                                 "net login\n"
                                 "wait 500\n"
                                 "net message 420117 Meeting moved to 3pm\n"
                                 "wait 500\n"),
        0);
    EXPECT_FALSE(fs::exists(ProgramFile("History/1_420117.hlg")));
    EXPECT_EQ(SettingsBytes(), before);
}

// The conversation font changes at once also for a conversation that is not on screen
// when it is chosen: its messages come up in the new font when it is opened.
TEST_F(PreferencesTest, ChatFontReachesTheConversationsAtOnce) {
    ASSERT_EQ(RunScript("net login\n"
                        "wait 500\n"
                        "net message 281045 hello there\n"
                        "net message 420117 hello there\n"
                        "tap 35 38\n" +
                        Dump("first.json") +
                        "key soft2\n"
                        "menu Back\n"
                        "key soft1\n"
                        "menu Settings\n"
                        "tap 120 61\n"
                        "key enter\n"
                        "tap 150 46\n"
                        "tap 150 65\n"
                        "button OK\n"
                        "key back\n"
                        "key back\n"
                        "tap 35 38\n" +
                        Dump("second.json")),
              0);
    const int before = DrawnWidth("first.json", "hello there");
    ASSERT_GT(before, 0);
    const int after = DrawnWidth("second.json", "hello there");
    ASSERT_GT(after, 0);
    EXPECT_NE(after, before);
    ReadBackSettings();
    EXPECT_EQ(ReadChatFont().face.Str(), u"Courier New");
}

TEST_F(PreferencesTest, SendByEnterWorksInTheNextConversationAtOnce) {
    EXPECT_EQ(RunScript(kOpenSending + "button Send by Enter\n"
                                       "button OK\n"
                                       "key back\n"
                                       "key back\n"
                                       "net login\n"
                                       "wait 500\n"
                                       "net message 281045 hello\n"
                                       "tap 35 38\n"
                                       "type one\n"
                                       "key enter\n"
                                       "net expect-sent 281045 one\n"),
              0);
}

// A message that begins a conversation while a page is open rebuilds the main window's
// soft keys: they stay behind the page, which keeps OK and Back, and its OK still stores.
TEST_F(PreferencesTest, AMessageUnderAnOpenPageLeavesThePageItsSoftKeys) {
    ASSERT_EQ(RunScript("net login\nwait 500\n" + kOpenSound +
                        "net message 420117 Meeting moved to 3pm\n"
                        "wait 1000\n"
                        "expect-text OK\n"
                        "expect-text Back\n"
                        "expect-no-text Menu\n"
                        "button Play sound\n"
                        // the left soft key where the user sees OK
                        "tap 20 307\n"
                        "expect-text Contact list font\n"
                        "key back\n"
                        "expect-text Menu\n"),
              0);
    ReadBackSettings();
    EXPECT_EQ(ReadPlaySound(), 0u);
}

TEST_F(PreferencesTest, SmileyModeTakesEffectAfterTheNextStart) {
    const std::string conversation =
        "net login\nwait 500\nnet message 281045 Look :-) here\ntap 35 38\n";
    ASSERT_EQ(
        RunScript(kOpenSmileys + "button Smileys as text\nbutton OK\nkey back\n" + conversation +
                  // still pictures in this run
                  "expect-no-text :-)\n"),
        0);
    EXPECT_EQ(RunScript(conversation + "expect-text Look :-) here\n"), 0);
}

// Each text has one id: two texts under one id would show one of them in both places.
TEST_F(PreferencesTest, EveryLanguageGivesEachTextItsOwnIdAndTheSameIds) {
    ASSERT_EQ(RunScript("idle\n"), 0);
    std::map<std::string, std::set<std::string>> idsOf;
    for (const std::string language : {"English", "Deutsch"}) {
        std::istringstream lines(ReadText(ProgramFile("Languages/" + language + ".lng")));
        for (std::string line; std::getline(lines, line);) {
            const auto equals = line.find('=');
            if (line.empty() || line[0] < '0' || line[0] > '9' || equals == std::string::npos) {
                continue;
            }
            EXPECT_TRUE(idsOf[language].insert(line.substr(0, equals)).second)
                << language << ": " << line;
        }
    }
    EXPECT_EQ(idsOf["English"], idsOf["Deutsch"]);
}

// The list comes from the language files in the program folder (the start puts back the
// shipped ones, so a file is added rather than removed here).
TEST_F(PreferencesTest, TheLanguagePageListsTheInstalledLanguageFiles) {
    ASSERT_EQ(RunScript("idle\n"), 0);
    fs::copy_file(ProgramFile("Languages/English.lng"), ProgramFile("Languages/Svenska.lng"));
    fs::create_directories(ProgramFile("Languages/Folder.lng"));
    EXPECT_EQ(RunScript(kOpenLanguage + "tap 120 46\n" + Dump("languages.json")), 0);
    EXPECT_TRUE(Drawn("languages.json", "Deutsch"));
    EXPECT_TRUE(Drawn("languages.json", "Svenska"));
    EXPECT_FALSE(Drawn("languages.json", "Folder"));
}

TEST_F(PreferencesTest, GermanAfterTheNextStart) {
    ASSERT_EQ(RunScript(kOpenLanguage +
                        // the pad steps through the languages: Deutsch, English
                        "key left\n"
                        "button OK\n"
                        // the language changes with the next start, not now
                        "expect-text Language\n"),
              0);
    ReadBackSettings();
    EXPECT_EQ(ReadLanguage().Str(), u"Deutsch");
    // The message boxes' own buttons follow the system's language, here the host's locale.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    for (const int scale : {1, 2}) {
        const auto tap = [scale](int x, int y) {
            return "tap " + std::to_string(x * scale) + " " + std::to_string(y * scale) + "\n";
        };
        EXPECT_EQ(RunScript("idle\n"
                            "expect-text Menü\n"
                            "key soft1\n"
                            "expect-text Einstellungen\n"
                            "expect-text Beenden\n"
                            "menu Einstellungen\n"
                            "expect-text Schrift der Kontaktliste\n" +
                                tap(120, 133) +
                                "expect-text Ton abspielen\n"
                                "expect-text Zurück\n"
                                "button Zurück\n"
                                "key back\n"
                                "key soft1\n"
                                "menu Über NUV\n"
                                "expect-text ICQ-Messenger für den Handheld\n"
                                "button Zurück\n"
                                "net login\n"
                                "wait 500\n"
                                // the protocol library's status popup and row menu
                                + tap(11, 38) +
                                "expect-text Abwesend\n"
                                "expect-text Bitte nicht stören\n"
                                "key back\n"
                                "key down\n"
                                "expect-text Kontakt\n"
                                "key soft2\n"
                                "expect-text Nachricht senden\n"
                                "key back\n"
                                "key soft1\n"
                                "menu Beenden\n"
                                "expect-text Möchten Sie NUV wirklich beenden?\n"
                                "expect-text Ja\n"
                                "expect-text Nein\n"
                                "answer no\n",
                            ScreenOptions(scale)),
                  0)
            << "scale " << scale;
    }
    unsetenv("LC_ALL");
}

}  // namespace
}  // namespace nuv::testing
