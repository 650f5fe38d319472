/*
 * Checks Shell_NotifyIconW's bookkeeping directly through NotificationIcons, with no navigation
 * bar involved. The fixture clears the list around each test and makes one owner window of a class
 * that only runs the default procedure. The parameterised suite replays sequences of add, modify
 * and delete steps, checking each step's result and the icon count after it. The other tests cover
 * which members a modify touches, how an unterminated tip is cut, and refusal of malformed data.
 */
#include <gtest/gtest.h>

#include "shell/notification_area.h"
#include "win32/windows.h"

namespace platform::shell {
namespace {

class NotifyIconTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearNotificationIcons();
        WNDCLASSW ownerClass{};
        ownerClass.lpfnWndProc = DefWindowProcW;
        ownerClass.lpszClassName = u"NotifyOwner";
        RegisterClassW(&ownerClass);
        // Style 0 leaves the owner hidden, but IsWindow is still true, so Shell_NotifyIconW
        // accepts it.
        owner_ = CreateWindowExW(0, u"NotifyOwner", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
    }
    void TearDown() override {
        DestroyWindow(owner_);
        ClearNotificationIcons();
    }

    NOTIFYICONDATAW Data(UINT id, UINT flags) const {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof(data);
        data.hWnd = owner_;
        data.uID = id;
        data.uFlags = flags;
        // Every call carries this callback message. The modify test relies on it surviving a
        // change that leaves out NIF_MESSAGE.
        data.uCallbackMessage = WM_USER + 1;
        return data;
    }

    HWND owner_ = nullptr;
};

// One call and its expected outcome: the message, the icon id, the expected return value, and the
// list size expected afterwards.
struct Step {
    DWORD message;
    UINT id;
    BOOL result;
    std::size_t iconsAfter;
};

class NotifyIconSteps : public NotifyIconTest,
                        public ::testing::WithParamInterface<std::vector<Step>> {};

TEST_P(NotifyIconSteps, AddChangeDeleteAnswerAsDocumented) {
    for (const auto& step : GetParam()) {
        auto data = Data(step.id, NIF_MESSAGE);
        EXPECT_EQ(Shell_NotifyIconW(step.message, &data), step.result)
            << "message " << step.message << " id " << step.id;
        EXPECT_EQ(NotificationIcons().size(), step.iconsAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, NotifyIconSteps,
    ::testing::Values(
        std::vector<Step>{{NIM_ADD, 1, TRUE, 1}, {NIM_ADD, 1, FALSE, 1}, {NIM_ADD, 2, TRUE, 2}},
        std::vector<Step>{{NIM_MODIFY, 1, FALSE, 0}, {NIM_DELETE, 1, FALSE, 0}},
        std::vector<Step>{{NIM_ADD, 1, TRUE, 1},
                          {NIM_MODIFY, 1, TRUE, 1},
                          {NIM_DELETE, 1, TRUE, 0},
                          {NIM_DELETE, 1, FALSE, 0}},
        std::vector<Step>{{NIM_ADD, 1, TRUE, 1}, {7, 1, FALSE, 1}}));

TEST_F(NotifyIconTest, ModifyChangesOnlyTheFlaggedMembers) {
    auto add = Data(1, NIF_MESSAGE | NIF_TIP);
    std::u16string_view tip = u"NUV online";
    std::copy(tip.begin(), tip.end(), add.szTip);
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &add));

    auto modify = Data(1, NIF_ICON);
    // This callback is ignored because NIF_MESSAGE is not set, so the assertion below expects
    // WM_USER + 1.
    modify.uCallbackMessage = WM_USER + 9;
    // Apply stores the handle as it is given. This one is never drawn; only its value is compared.
    modify.hIcon = reinterpret_cast<HICON>(0x1234);
    ASSERT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &modify));

    const auto icons = NotificationIcons();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].callbackMessage, WM_USER + 1);
    EXPECT_EQ(icons[0].tip, u"NUV online");
    EXPECT_EQ(icons[0].icon, reinterpret_cast<HICON>(0x1234));
}

TEST_F(NotifyIconTest, TipWithoutTerminatorIsCutAtItsBuffer) {
    auto add = Data(1, NIF_TIP);
    // Filling the whole buffer leaves no terminator, so the tip takes every character of szTip, 64
    // in this build.
    std::fill(std::begin(add.szTip), std::end(add.szTip), u'x');
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &add));
    EXPECT_EQ(NotificationIcons()[0].tip, std::u16string(64, u'x'));
}

TEST_F(NotifyIconTest, BadDataIsRefused) {
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, nullptr));
    auto wrongSize = Data(1, 0);
    // Any cbSize other than the full structure's size is refused.
    wrongSize.cbSize = 8;
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &wrongSize));
    auto noOwner = Data(1, 0);
    // A null owner fails the IsWindow check.
    noOwner.hWnd = nullptr;
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &noOwner));
    // No refused call added an entry.
    EXPECT_TRUE(NotificationIcons().empty());
}

}  // namespace
}  // namespace platform::shell
