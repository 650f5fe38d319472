#include "automation/message_box_answer.h"

#include "user/desktop.h"
#include "win32/user.h"

namespace platform::automation {

bool AnswerOpenMessageBox(int buttonId) {
    const auto box = user::OpenMessageBox();
    if (!box || !user::AnswerMessageBox(buttonId)) {
        return false;
    }
    // The box's loop looks at its answer when a message arrives; an answer given from an
    // idle point would otherwise wait for the next unrelated message.
    PostMessageW(box->hwnd, WM_NULL, 0, 0);
    return true;
}

}  // namespace platform::automation
