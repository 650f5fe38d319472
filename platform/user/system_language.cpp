#include "user/system_language.h"

#include <cstdlib>
#include <string_view>

namespace platform::user {

SystemLanguage CurrentSystemLanguage() {
    // The first of these that is set and not empty names the locale, as in POSIX.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        return std::string_view(value).starts_with("de") ? SystemLanguage::kGerman
                                                         : SystemLanguage::kEnglish;
    }
    return SystemLanguage::kEnglish;
}

}  // namespace platform::user
