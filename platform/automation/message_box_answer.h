// Answers the open message box as if its button had been tapped.
#pragma once

namespace platform::automation {

// False when no box is open or it has no such button (IDOK, IDYES, IDNO, IDCANCEL).
bool AnswerOpenMessageBox(int buttonId);

}  // namespace platform::automation
