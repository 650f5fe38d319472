/*
 * Turns UserDetails into display lines: each non-empty field becomes its translated label followed
 * by its value, in a fixed order. Gender and birthday are turned into text first. The words about
 * the account come last, as a label line and then a line of their own.
 */
#include "DetailsLines.h"

#include <cstdio>

#include "ProtocolTexts.h"

namespace protocol {

namespace {

// "1980-05-17", the year alone when the rest is not told or not a date, or nothing.
std::u16string Birthday(const UserDetails& details) {
    // A year of 0 means no birthday is known, so there is no line at all, even when the month and
    // day are set.
    if (details.birthYear == 0) {
        return {};
    }
    char text[16];
    // With year 1980, month 5 and day 17 this gives "1980-05-17"; with month 0 the same year gives
    // "1980". The day is checked against 1 to 31 only, whatever the month.
    if (details.birthMonth >= 1 && details.birthMonth <= 12 && details.birthDay >= 1 &&
        details.birthDay <= 31) {
        std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned{details.birthYear},
                      unsigned{details.birthMonth}, unsigned{details.birthDay});
    } else {
        std::snprintf(text, sizeof text, "%u", unsigned{details.birthYear});
    }
    // The snprintf output holds only ASCII digits and dashes, so widening each char to char16_t
    // keeps the text as it is.
    const std::string ascii(text);
    return std::u16string(ascii.begin(), ascii.end());
}

std::u16string GenderName(Gender gender) {
    switch (gender) {
        case Gender::Female:
            return ProtocolText(kFemaleText).Str();
        case Gender::Male:
            return ProtocolText(kMaleText).Str();
        case Gender::Unknown:
            break;
    }
    // Unknown gives an empty string, which DetailsLines skips like any other empty field.
    return {};
}

}  // namespace

std::vector<std::u16string> DetailsLines(const UserDetails& details) {
    const struct {
        ProtocolTextId label;
        std::u16string value;
    } fields[] = {
        {kNicknameLabel, details.nickname},
        {kFirstNameLabel, details.firstName},
        {kLastNameLabel, details.lastName},
        {kEmailLabel, details.email},
        {kCityLabel, details.city},
        {kStateLabel, details.state},
        {kGenderLabel, GenderName(details.gender)},
        {kBirthdayLabel, Birthday(details)},
        {kHomepageLabel, details.homepage},
    };
    std::vector<std::u16string> lines;
    for (const auto& field : fields) {
        if (!field.value.empty()) {
            // The value follows the label with nothing between them, so any separator must be part
            // of the label text.
            lines.push_back(ProtocolText(field.label).Str() + field.value);
        }
    }
    if (!details.about.empty()) {
        lines.push_back(ProtocolText(kAboutLabel).Str());
        lines.push_back(details.about);
    }
    return lines;
}

}  // namespace protocol
