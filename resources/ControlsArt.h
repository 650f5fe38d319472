// The pictures of the contact list, the toolbar and the arrows bitmap, each drawn in its
// own file.
#pragma once

#include <vector>

#include "platform/resources.h"

namespace nuv::res {

// kGroupExpandedIcon: a group shown open (a box with a minus); 16x16 and 32x32.
std::vector<platform::Image> GroupExpandedIcon();
// kGroupCollapsedIcon: a group shown closed (a box with a plus); 16x16 and 32x32.
std::vector<platform::Image> GroupCollapsedIcon();
// kUnreadMessageIcon: an unread message (a sealed envelope); 16x16 and 32x32.
std::vector<platform::Image> UnreadMessageIcon();
// kArrowsBitmap: a left and a right arrow on white, 20x20.
platform::Image ArrowsBitmap();

}  // namespace nuv::res
