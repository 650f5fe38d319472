// The sound player: PlaySoundW with a WAV file named by its device path.
#pragma once

#include "win32/types.h"

constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_FILENAME = 0x00020000;

// Plays a WAV file named by `pszSound` (with SND_FILENAME). A missing or unreadable file
// plays nothing and returns FALSE; a null name stops what is playing and returns TRUE.
BOOL PlaySoundW(LPCWSTR pszSound, HMODULE hmod, DWORD fdwSound);
