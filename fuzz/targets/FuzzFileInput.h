// Puts a fuzz input in place as a device file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32/types.h"

// Replaces the device file `path` with the input; false when it cannot be written.
bool WriteFuzzInput(LPCWSTR path, const std::uint8_t* data, std::size_t size);
