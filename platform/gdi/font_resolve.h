// From what a LOGFONTW asks for to the device font that draws it.
#pragma once

#include <memory>
#include <string>

#include "gdi/device_context.h"
#include "gdi/font_instance.h"

namespace platform::gdi {

std::u16string FaceNameOf(const LOGFONTW& font);
// nullptr only when the device has no usable font at all.
std::shared_ptr<FontInstance> ResolveFont(const LOGFONTW& font);
TEXTMETRICW TextMetricsOf(FontInstance& instance, const LOGFONTW& font);

}  // namespace platform::gdi
