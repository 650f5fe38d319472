// The toolbar window class, registered on first use.
#pragma once

namespace platform::commctrl {

bool RegisterToolbarClass();

}  // namespace platform::commctrl
