#include "CLocalizationManager.h"

#include <algorithm>
#include <string>

#include "LanguageFile.h"

namespace {

constexpr char16_t kFallbackLanguage[] = u"English";

struct Tables {
    LanguageTable chosen;
    LanguageTable fallback;
};

Tables& Loaded() {
    static Tables tables;
    return tables;
}

const CString* Lookup(const LanguageTable& table, UINT id) {
    const CString* text = table.Find(id);
    return text == nullptr || text->IsEmpty() ? nullptr : text;
}

// Only a language other than the fallback is looked for among the installed files: the
// fallback is read in any case, and the folder's listing is work the usual start skips.
bool IsInstalled(const CString& language) {
    const std::vector<CString> installed = CLocalizationManager::GetLanguages();
    return std::find(installed.begin(), installed.end(), language) != installed.end();
}

}  // namespace

void CLocalizationManager::Init(const CString& language) {
    Tables& tables = Loaded();
    tables.fallback = LoadLanguageFile(kFallbackLanguage);
    tables.chosen = language == kFallbackLanguage || !IsInstalled(language)
                        ? LanguageTable()
                        : LoadLanguageFile(language);
}

void CLocalizationManager::Release() {
    Loaded() = Tables();
}

CString CLocalizationManager::GetString(UINT id) {
    const Tables& tables = Loaded();
    if (const CString* text = Lookup(tables.chosen, id)) {
        return *text;
    }
    if (const CString* text = Lookup(tables.fallback, id)) {
        return *text;
    }
    return CString::FromUTF8("#" + std::to_string(id));
}

std::vector<CString> CLocalizationManager::GetLanguages() {
    return ListLanguageFiles();
}
