/*
 * Sets up the conversation window tests: a global environment registers the program's resource
 * module before any test runs. SetUp then prepares a smiley device, English texts, a fixed virtual
 * clock, an owner window whose procedure logs the messages it receives, and four online contacts.
 * Open runs OpenConversation and then ShowConversation, whose modal loop runs the queued steps; if
 * the steps leave the window open, EndWindowLeftOpen fails the test and ends the dialog with -2.
 * TearDown undoes SetUp in roughly the reverse order.
 */
#include "chat_fixture.h"

#include "CLocalizationManager.h"
#include "ProgramResources.h"
#include "platform/clock.h"
#include "platform/resources.h"
#include "win32/dialog.h"
#include "win32/user.h"

namespace nuv::test {

namespace {

// The class is registered once per process and reused by every later test, which is why SetUp
// checks for it first.
constexpr LPCWSTR kOwnerClass = u"Conversation Test Owner";

// The program's module must be the first one registered.
class ProgramModule : public testing::Environment {
  public:
    void SetUp() override { platform::RegisterResourceModule(ProgramResources()); }
};
// gtest takes ownership of the environment and runs its SetUp before the first test; this
// initializer adds it during static initialization.
const testing::Environment* const kProgramModule =
    testing::AddGlobalTestEnvironment(new ProgramModule);

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_REBUILD_MENUBAR) {
        OwnerLog().push_back("rebuild");
        return 0;
    }
    if (message == MSG_CONVERSATION_SHOWN) {
        // wParam carries the contact being shown; an lParam of kChosenInStrip also records that
        // the user picked it in the strip.
        auto* contact = reinterpret_cast<CCLItem*>(wParam);
        OwnerLog().push_back("shown " + contact->GetDisplayName().ToUTF8());
        if (lParam == kChosenInStrip) {
            ChosenInStrip().push_back(contact);
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// A function-local static lets the free OwnerProc reach the log; SetUp clears it for each test.
std::vector<std::string>& OwnerLog() {
    static std::vector<std::string> log;
    return log;
}

std::vector<CCLItem*>& ChosenInStrip() {
    static std::vector<CCLItem*> chosen;
    return chosen;
}

void ChatWindowTest::SetUp() {
    SmileyDevice::SetUp();
    InstallLanguages();
    CLocalizationManager::Init(u"English");
    // A fixed virtual time makes message times repeatable; tests move it forward themselves.
    platform::Clock::Get().UseVirtual(1'700'000'000'000);
    OwnerLog().clear();
    ChosenInStrip().clear();
    WNDCLASSW windowClass{};
    // GetClassInfoW returns 0 only while the class is unregistered, so only the first test
    // registers it.
    if (GetClassInfoW(nullptr, kOwnerClass, &windowClass) == 0) {
        windowClass.lpfnWndProc = OwnerProc;
        windowClass.lpszClassName = kOwnerClass;
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        RegisterClassW(&windowClass);
    }
    owner_ = CreateWindowExW(0, kOwnerClass, u"NUV", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    // Reserving all four slots keeps emplace_back from reallocating, so Contact() pointers stay
    // valid and the contacts sit in ascending address order.
    contacts_.reserve(4);
    const char16_t* names[] = {u"Ann", u"Bob", u"Cid", u"Dee"};
    for (int i = 0; i < 4; ++i) {
        // u'1' + i gives the ids "1001" to "1004"; for example, i = 2 gives "1003" for Cid.
        contacts_.emplace_back(nullptr, std::u16string(u"100") + char16_t(u'1' + i), names[i],
                               ContactStatus::Online);
    }
    chat_.SetChatFont({-12, u"Tahoma"});
}

bool ChatWindowTest::EndWindowLeftOpen() {
    HWND window = chat_.GetWindow();
    if (window == nullptr) {
        return false;
    }
    ADD_FAILURE() << "the conversation window is still open after the last step";
    // Ending the dialog lets the blocked ShowConversation return; -2 marks the forced end.
    EndDialog(window, -2);
    return true;
}

void ChatWindowTest::TearDown() {
    DestroyWindow(owner_);
    driver_.Idle();
    platform::Clock::Get().UseReal();
    CLocalizationManager::Release();
    SmileyDevice::TearDown();
}

INT_PTR ChatWindowTest::Open(CCLItem* contact) {
    chat_.OpenConversation(contact);
    const INT_PTR result = chat_.ShowConversation(owner_, contact, u"Me");
    // Done is false when the dialog returned while steps were still queued.
    EXPECT_TRUE(steps_.Done()) << "the window ended before its last step";
    steps_.Clear();
    return result;
}

// Each row's elements are joined, so header "Ann : " plus body "hi" gives "Ann : hi"; a contact
// without rows gives an empty list.
std::vector<std::string> ChatWindowTest::Messages(CCLItem* contact) {
    std::vector<std::string> texts;
    if (const CListView::CLVItems* rows = chat_.FindRows(contact)) {
        for (const auto& row : *rows) {
            std::string text;
            for (int i = 0; i < row.GetElementCount(); ++i) {
                text += row.GetElement(i).items.GetText().ToUTF8();
            }
            texts.push_back(text);
        }
    }
    return texts;
}

std::string ChatWindowTest::Unsent(CCLItem* contact) {
    const ConversationState* state = chat_.FindState(contact);
    // A contact without a conversation reads as having no draft.
    return state != nullptr ? state->unsentInput.GetText().ToUTF8() : std::string();
}

}  // namespace nuv::test
