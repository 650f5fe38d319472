#include "MessageSound.h"

#include "ProgramFolder.h"
#include "SettingsCatalogue.h"
#include "win32/windows.h"

namespace nuv {

void PlayMessageSound() {
    if (ReadPlaySound() == 0) {
        return;
    }
    const CString folder = GetProgramFolder();
    if (folder.GetLength() == 0) {
        return;
    }
    const CString file = folder + CString(u"Sounds\\sndMsg.wav");
    PlaySoundW(file, nullptr, SND_FILENAME | SND_NODEFAULT | SND_ASYNC);
}

}  // namespace nuv
