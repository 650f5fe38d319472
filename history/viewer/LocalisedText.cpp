/*
 * Fetches localised strings and fills their %1 to %9 place holders with the given values, scanning
 * the text once and copying everything that is not a place holder with a value.
 */
#include "LocalisedText.h"

#include <string>

#include "CLocalizationManager.h"

CString LocalisedText(UINT id, std::initializer_list<CString> values) {
    return FillPlaceHolders(CLocalizationManager::GetString(id), values);
}

CString FillPlaceHolders(const CString& text, std::initializer_list<CString> values) {
    const std::u16string& source = text.Str();
    std::u16string filled;
    filled.reserve(source.size());
    for (std::size_t at = 0; at < source.size(); ++at) {
        const char16_t next = at + 1 < source.size() ? source[at + 1] : u'\0';
        // Characters below '1' wrap to huge unsigned numbers here; the digit range check on the
        // next line keeps them from being used.
        const auto number = static_cast<std::size_t>(next - u'1');
        if (source[at] == u'%' && next >= u'1' && next <= u'9' && number < values.size()) {
            filled += (values.begin() + number)->Str();
            // Skips the digit. "%10" with one value gives that value followed by "0", and a
            // trailing "%" is copied as it stands.
            ++at;
        } else {
            filled += source[at];
        }
    }
    return CString(std::move(filled));
}

CString CountText(std::size_t count) {
    const std::string digits = std::to_string(count);
    return CString(std::u16string(digits.begin(), digits.end()));
}
