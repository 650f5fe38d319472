// Whether a message box runs its modal loop now. Popups must not open above one: the box
// would wait below a loop of their own, where neither the user nor a closing program can
// answer it.
#pragma once

namespace platform::user {

bool MessageBoxIsOpen();

}  // namespace platform::user
