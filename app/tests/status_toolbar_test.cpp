// The unread queue: first in, first out, no duplicates.
#include "CStatusToolbar.h"

#include <gtest/gtest.h>

namespace nuv {
namespace {

CCLItem* Contact(int n) {
    return reinterpret_cast<CCLItem*>(static_cast<UINT_PTR>(0x1000 * n));
}

TEST(StatusToolbarTest, UnreadQueueKeepsArrivalOrderWithoutDuplicates) {
    CStatusToolbar toolbar;
    EXPECT_EQ(toolbar.FirstUnread(), nullptr);
    // Three messages from A, one from B, one more from A: A, B.
    for (int sender : {1, 1, 1, 2, 1}) {
        toolbar.QueueUnread(Contact(sender));
    }
    EXPECT_EQ(toolbar.FirstUnread(), Contact(1));
    toolbar.RemoveUnread(Contact(1));
    EXPECT_EQ(toolbar.FirstUnread(), Contact(2));
    toolbar.RemoveUnread(Contact(3));  // never queued: nothing changes
    EXPECT_EQ(toolbar.FirstUnread(), Contact(2));
    toolbar.RemoveUnread(Contact(2));
    EXPECT_EQ(toolbar.FirstUnread(), nullptr);
}

}  // namespace
}  // namespace nuv
