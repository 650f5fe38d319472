// The device's own language, which the platform's texts (the standard buttons of message
// boxes) follow. A handheld takes it from its regional settings; here it is the host's
// locale (LC_ALL, then LC_MESSAGES, then LANG), read each time, English unless German.
#pragma once

namespace platform::user {

enum class SystemLanguage { kEnglish, kGerman };

SystemLanguage CurrentSystemLanguage();

}  // namespace platform::user
