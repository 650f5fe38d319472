// PlaySoundW: WAV files named by device path, played through the audio output or, when
// headless, recorded for tests.
#include "kernel/kept_paths.h"
#include "sound/audio_output.h"
#include "sound/sound_cache.h"
#include "sound/sound_log.h"
#include "win32/sound.h"

BOOL PlaySoundW(LPCWSTR pszSound, HMODULE, DWORD fdwSound) {
    namespace sound = platform::sound;
    if (!pszSound) {
        sound::Stop();
        return TRUE;
    }
    // Sounds by alias or from resources are not offered; there is no default sound either,
    // so such a call plays nothing, as SND_NODEFAULT would.
    if (!(fdwSound & SND_FILENAME)) {
        return FALSE;
    }
    // The sound's own check of its file says whether the kept path still names it.
    const auto host = platform::device::HostPathOf(pszSound, platform::device::KeptPath::AsKept);
    if (!host) {
        return FALSE;
    }
    auto wav = sound::CachedWav(*host);
    if (!wav) {
        if (const auto fresh = platform::device::RemappedHostPath(pszSound, *host)) {
            wav = sound::CachedWav(*fresh);
        }
    }
    if (!wav) {
        return FALSE;
    }
    if (!sound::RecordIfHeadless(pszSound)) {
        sound::Play(*wav, !(fdwSound & SND_ASYNC));
    }
    return TRUE;
}
