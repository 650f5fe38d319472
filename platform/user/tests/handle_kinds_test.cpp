// Windows, GDI objects and kernel objects share one handle numbering: a call refuses a handle
// of another kind, and a closed handle never reaches an object made after it.
#include <vector>

#include "user_test_support.h"
#include "win32/kernel.h"

namespace {

class HandleKinds : public user_test::WindowTest {};

// Every refused call must also leave its object intact, which the calls that follow prove by still
// succeeding.
TEST_F(HandleKinds, EachCallRefusesHandlesOfOtherKinds) {
    HWND window = CreateTopLevel(user_test::RecorderClass(u"HandleKinds"));
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);

    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(brush)));
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(event)));
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(window)), 0u);
    EXPECT_EQ(GetObjectType(event), 0u);
    EXPECT_FALSE(CloseHandle(reinterpret_cast<HANDLE>(window)));
    EXPECT_FALSE(CloseHandle(brush));
    EXPECT_FALSE(DeleteObject(event));

    // Each object is still alive after the refusals, and only its own kind of call closes it.
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_TRUE(CloseHandle(event));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DestroyWindow(window));
}

TEST_F(HandleKinds, AClosedHandleNeverReachesAnObjectMadeAfterIt) {
    std::vector<HGDIOBJ> deletedBrushes;
    std::vector<HWND> destroyedWindows;
    // Twenty rounds of making and ending a brush and a window give the numbering many chances to
    // hand out a used handle again.
    for (int i = 0; i < 20; ++i) {
        HBRUSH brush = CreateSolidBrush(RGB(i, 0, 0));
        DeleteObject(brush);
        deletedBrushes.push_back(brush);
        HWND window = CreateTopLevel(user_test::RecorderClass(u"HandleKinds"));
        DestroyWindow(window);
        destroyedWindows.push_back(window);
    }
    HBRUSH live = CreateSolidBrush(RGB(9, 9, 9));
    HWND liveWindow = CreateTopLevel(user_test::RecorderClass(u"HandleKinds"));
    // No stale handle may equal the live one, and none may still name any object.
    for (HGDIOBJ stale : deletedBrushes) {
        EXPECT_NE(stale, live);
        EXPECT_EQ(GetObjectType(stale), 0u);
    }
    for (HWND stale : destroyedWindows) {
        EXPECT_NE(stale, liveWindow);
        EXPECT_FALSE(IsWindow(stale));
    }
    DeleteObject(live);
    DestroyWindow(liveWindow);
}

}  // namespace
