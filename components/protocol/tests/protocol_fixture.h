// A protocol object on a fresh device with a virtual clock, a message loop on the test's
// thread and a handler that records every event with the thread it arrived on.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "CAppContext.h"
#include "CCLGroup.h"
#include "CCLItem.h"
#include "CLocalizationManager.h"
#include "CMessageLoop.h"
#include "CProtocolEventHandler.h"
#include "CREDAzezovev.h"
#include "SimulatedNetwork.h"
#include "platform/clock.h"
#include "platform/device_paths.h"
#include "platform/driver.h"
#include "platform/testing/idle_steps.h"
#include "platform/testing/window_system.h"
#include "win32/kernel.h"

namespace protocol::testing {

// Writes lines like "OnContactLogin 281045" ("OnReceivMessage 281045 text"), and, once it is
// the protocol's notice receiver, "MessageSent 3".
class RecordingHandler : public CProtocolEventHandler, public NoticeReceiver {
  public:
    std::vector<std::string> events;
    int wrongThread = 0;
    bool releaseDeletes = true;
    std::vector<std::pair<CCLItem*, HANDLE>> heldDeletes;
    // What the contact list held when OnContactDelete ran.
    bool deletedStillListed = false;
    CREDAzezovev* protocol = nullptr;

    void OnLogin(int result) override { Record("OnLogin " + std::to_string(result)); }
    void OnLogoff() override { Record("OnLogoff"); }
    void OnContactLogin(CCLItem* c) override { Record("OnContactLogin " + Key(c)); }
    void OnContactLogoff(CCLItem* c) override { Record("OnContactLogoff " + Key(c)); }
    void OnContactAdd(CCLItem* c) override { Record("OnContactAdd " + Key(c)); }
    void OnContactUpdate(CCLItem* c) override { Record("OnContactUpdate " + Key(c)); }
    void OnContactDelete(CCLItem* c, HANDLE semaphore) override {
        Record("OnContactDelete " + Key(c));
        deletedStillListed = deletedStillListed || Listed(c);
        if (releaseDeletes) {
            ReleaseSemaphore(semaphore, 1, nullptr);
        } else {
            heldDeletes.emplace_back(c, semaphore);
        }
    }
    void OnGroupAdd(CCLGroup* g) override { Record("OnGroupAdd " + g->GetDisplayName().ToUTF8()); }
    void OnGroupUpdate(CCLGroup*) override { Record("OnGroupUpdate"); }
    void OnGroupDelete(CCLGroup*) override { Record("OnGroupDelete"); }
    void OnReceivMessage(CCLItem* from, DWORD, CString text) override {
        Record("OnReceivMessage " + Key(from) + " " + text.ToUTF8());
    }
    void OnMenuChanged() override { Record("OnMenuChanged"); }
    void OnNotice(const Notice& notice) override {
        std::visit([this](const auto& n) { Record(Describe(n)); }, notice);
    }

    std::vector<std::string> Take() { return std::exchange(events, {}); }

  private:
    static std::string Key(CCLItem* contact) { return contact->GetKey().ToUTF8(); }
    static std::string Describe(const notice::MessageSent& n) {
        return "MessageSent " + std::to_string(n.id);
    }
    // "Typing 281045 2": the contact and the state's number.
    static std::string Describe(const notice::TypingChanged& n) {
        return "Typing " + Key(n.contact) + " " + std::to_string(static_cast<int>(n.state));
    }
    // "MessageRefused 3", with " offline" when the recipient was.
    static std::string Describe(const notice::MessageRefused& n) {
        return "MessageRefused " + std::to_string(n.id) +
               (n.reason == RefusalReason::RecipientOffline ? " offline" : "");
    }
    // "AutomaticAnswerReceived 281045 1": the contact and how many messages it became.
    static std::string Describe(const notice::AutomaticAnswerReceived& n) {
        return "AutomaticAnswerReceived " + Key(n.contact) + " " + std::to_string(n.messages);
    }
    // "AutomaticAnswerSent 281045 text".
    static std::string Describe(const notice::AutomaticAnswerSent& n) {
        return "AutomaticAnswerSent " + Key(n.contact) + " " + CString(n.text).ToUTF8();
    }
    bool Listed(CCLItem* contact) const {
        const CContactList& list = protocol->GetContactList();
        for (CCLGroup* group : list.Groups()) {
            for (CCLItem* item : group->Items()) {
                if (item == contact) {
                    return true;
                }
            }
        }
        for (CCLItem* item : list.UngroupedItems()) {
            if (item == contact) {
                return true;
            }
        }
        return false;
    }
    void Record(std::string event) {
        wrongThread += GetCurrentThreadId() != thread_ ? 1 : 0;
        events.push_back(std::move(event));
    }
    DWORD thread_ = GetCurrentThreadId();
};

inline constexpr char kNetworkFile[] =
    "group Friends\n"
    "contact 281045 online Anna Berg\n"
    "contact 281046 away ben carter\n"
    "contact 281047 offline Chloe Dubois\n"
    "contact 281048 online Echo Bot\n"
    "group Work\n"
    "contact 420117 offline Dana\n"
    "ungrouped\n"
    "contact 500001 offline Stranger Sam\n"
    "online-after 281047 30\n"
    "echo 281048 2\n"
    "greet 281045 5 Hi there!\n";

// What a login with kNetworkFile reports: presence follows OnLogin for the online contacts.
inline const std::vector<std::string> kLoginEvents = {
    "OnMenuChanged",         "OnLogin 0",    "OnContactLogin 281045", "OnContactLogin 281046",
    "OnContactLogin 281048", "OnMenuChanged"};

// The contact `uin` of `list`, in a group or ungrouped; nullptr when the list has none.
inline CCLItem* FindContact(const CContactList& list, std::u16string_view uin) {
    for (CCLGroup* group : list.Groups()) {
        for (CCLItem* item : group->Items()) {
            if (item->GetKey() == uin) {
                return item;
            }
        }
    }
    for (CCLItem* item : list.UngroupedItems()) {
        if (item->GetKey() == uin) {
            return item;
        }
    }
    return nullptr;
}

// Installs the shipped language files on the device at `root` and chooses `language` for
// the library's texts.
inline void ChooseLanguage(const std::filesystem::path& root, const CString& language) {
    const auto folder = root / "Program Files" / "NUV" / "Languages";
    std::filesystem::create_directories(folder);
    for (const auto& file : std::filesystem::directory_iterator(NUV_LANGUAGE_SOURCE_DIR)) {
        std::filesystem::copy_file(file.path(), folder / file.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    CLocalizationManager::Init(language);
}

class ProtocolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("nuv-protocol-" + std::to_string(getpid()) + "-" + test->test_suite_name() + "-" +
                 test->name());
        std::filesystem::remove_all(root_);
        platform::device::SetRoot(root_);
        WriteNetworkFile(kNetworkFile);
        UseLanguage(u"English");
        platform::Clock::Get().UseVirtual(1'700'000'000'000);
        ASSERT_TRUE(loop_.Attach());
        UseAsDemoNetwork();
        protocol_ = std::make_unique<CREDAzezovev>(&handler_, loop_.GetMessageQueue(), &context_);
        handler_.protocol = protocol_.get();
    }

    void TearDown() override {
        protocol_.reset();
        loop_.Detach();
        platform::Clock::Get().UseReal();
        CLocalizationManager::Release();
        std::filesystem::remove_all(root_);
    }

    void UseLanguage(const CString& language) { ChooseLanguage(root_, language); }

    void WriteNetworkFile(const std::string& text) {
        std::filesystem::create_directories(root_ / "Program Files" / "NUV");
        std::ofstream(root_ / "Program Files" / "NUV" / "simulated_network.txt") << text;
    }

    SimulatedNetwork& Network() {
        return dynamic_cast<SimulatedNetwork&>(*protocol_->GetNetwork());
    }

    // Lets the network answer, then runs what reached the loop.
    void Settle() {
        Network().Settle();
        platform::user::PumpUntilIdle();
    }

    void Advance(std::uint32_t ms) {
        platform::Clock::Get().Advance(ms);
        platform::user::PumpUntilIdle();
    }

    void LogIn() {
        protocol_->Login();
        Settle();
        handler_.Take();
    }

    CCLItem* Contact(const char16_t* uin) { return FindContact(protocol_->GetContactList(), uin); }

    // What `open` (and what the network answered) opened, such as the library's lists: the
    // window's title and the strings on the screen, top to bottom. The window is closed
    // with Back. Empty when nothing opened.
    struct Shown {
        std::u16string title;
        std::vector<std::u16string> texts;
        bool Has(std::u16string_view text) const {
            return std::find(texts.begin(), texts.end(), text) != texts.end();
        }
    };
    Shown ShownBy(const std::function<void()>& open) {
        Shown shown;
        platform::automation::Driver driver;
        platform::testing::IdleSteps steps;
        steps.Then([&] {
            WCHAR title[64] = {};
            GetWindowTextW(GetActiveWindow(), title, 64);
            shown.title = title;
            for (const auto& record : driver.Screen().Texts()) {
                shown.texts.push_back(record.text);
            }
            driver.Key("back");
        });
        open();
        Settle();
        return shown;
    }

    std::filesystem::path root_;
    CMessageLoop loop_;
    CAppContext context_;
    RecordingHandler handler_;
    std::unique_ptr<CREDAzezovev> protocol_;
};

}  // namespace protocol::testing
