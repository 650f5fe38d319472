// The glyphs kept from one run for the next, so that a start draws the text it drew last time
// without rendering it again. One file holds them (on the device root); it is read when the
// first font is opened, and written again, whole, when it lacks glyphs rendered since.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "gdi/glyph_file.h"

namespace platform::gdi::glyph_store {

// What made the glyphs besides their fonts: this build of the program and the renderer. A file
// written by another is not read. Empty when either cannot be told, and then nothing is kept.
std::string Identity();

// Keeps glyphs in `file` from now on; an empty path keeps none.
void KeepIn(const std::filesystem::path& file);

// The kept font for `key` when its font file is as it was then; each is handed out once.
std::optional<StoredFont> Take(const FontKey& key);

// Notes that a glyph was rendered that the file may lack.
void NoteRendered();

enum class When {
    Idle,  // when glyphs were rendered since the last write
    End,   // also when that write failed
};
// Writes the file if it lacks a glyph held now.
void Save(When when);

}  // namespace platform::gdi::glyph_store
