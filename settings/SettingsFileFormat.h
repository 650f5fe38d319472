// The byte layout of the settings file "nuv_pda.nuv":
//
//   offset  size  content
//        0     4  "NUVS"
//        4     1  version 1
//        5     4  little-endian: bytes that follow this field (49 + collection bytes)
//        9    16  zero
//       25     2  big-endian 7, then "NUV_PDA" (7 bytes)
//       34     2  big-endian 20, then a fixed 20-byte block
//       56     2  big-endian element count (high byte 0, low byte = count modulo 256)
//       58     n  the settings collection (CTLVCol serialised form)
//
// The reader uses only the length at offset 5 and the two length fields, so a header with
// a longer name or block reads correctly.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "CTLVCol.h"

inline constexpr std::size_t kSettingsHeaderSize = 58;
// The fixed-size part read first: magic, version and the body length.
inline constexpr std::size_t kSettingsPrefixSize = 9;

// Results shared by LoadSettings and SaveSettings.
enum SettingsResult : int {
    kSettingsDone = 0,
    kSettingsCannotOpen = 1,  // cannot open (load) or create (save) the file
    kSettingsShort = 2,       // a read or write came up short or failed; damaged header
};

std::vector<BYTE> BuildSettingsHeader(const CTLVCol& settings);
// Body length from the 9-byte prefix.
DWORD SettingsBodyLength(std::span<const BYTE, kSettingsPrefixSize> prefix);
// Appends the collection held in `body` (the bytes after the prefix) to `settings`.
// kSettingsShort when the header's lengths point past the body.
SettingsResult ParseSettingsBody(std::span<const BYTE> body, CTLVCol& settings);
