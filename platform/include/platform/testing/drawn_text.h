// Test helper: a string drawn on a screen, found by its exact text, for tests that must tell
// "Ann" from "Ann : " or see that a string is gone (the driver's FindText reads as a person
// does, and also finds a string that only contains the text).
#pragma once

#include <string_view>

#include "platform/surface.h"

namespace platform::testing {

// The first string drawn on `screen`, in drawing order, that reads exactly `text`; nullptr
// when none does.
inline const gdi::TextRecord* FindDrawnText(const gdi::Surface& screen, std::u16string_view text) {
    for (const gdi::TextRecord& record : screen.Texts()) {
        if (record.text == text) {
            return &record;
        }
    }
    return nullptr;
}

}  // namespace platform::testing
