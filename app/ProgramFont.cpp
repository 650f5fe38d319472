#include "ProgramFont.h"

#include "ProgramFolder.h"
#include "win32/windows.h"

namespace nuv {

namespace {

// Empty when the module path cannot be read: then the font is left alone.
CString ProgramFontPath() {
    const CString folder = GetProgramFolder();
    return folder.GetLength() == 0 ? CString() : folder + u"fonts\\DIVira.ttf";
}

}  // namespace

void InstallProgramFont() {
    const CString path = ProgramFontPath();
    if (path.GetLength() != 0) {
        AddFontResourceW(path);
    }
}

void RemoveProgramFont() {
    const CString path = ProgramFontPath();
    if (path.GetLength() != 0) {
        RemoveFontResourceW(path);
    }
}

}  // namespace nuv
