#include "MessageSound.h"

#include "ProgramFolder.h"
#include "SettingsCatalogue.h"
#include "win32/windows.h"

namespace nuv {

namespace {

// Empty when the program folder is unknown.
CString MessageSoundFile() {
    const CString& folder = GetProgramFolder();
    return folder.IsEmpty() ? CString() : folder + u"Sounds\\sndMsg.wav";
}

}  // namespace

void PlayMessageSound() {
    if (ReadPlaySound() == 0) {
        return;
    }
    // Named once, like the program folder it lies in; never destroyed, as the folder.
    static const CString* const file = new CString(MessageSoundFile());
    if (file->IsEmpty()) {
        return;
    }
    PlaySoundW(*file, nullptr, SND_FILENAME | SND_NODEFAULT | SND_ASYNC);
}

}  // namespace nuv
