#include "gdi/glyph_store.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "gdi/file_replace.h"
#include "gdi/file_state.h"

namespace platform::gdi::glyph_store {
namespace {

struct Store {
    std::mutex mutex;
    std::filesystem::path file;
    std::string identity;
    bool read = false;
    std::vector<StoredFont> untaken;  // read from the file and not asked for (yet)
    bool holdsGlyphs = false;         // rendered or taken ones, which the next file should have
    bool renderedSince = false;       // since the file was last written, or tried
    bool failed = false;              // the last write did not happen
};

Store& TheStore() {
    static Store store;
    return store;
}

void ReadOnce(Store& store) {
    if (!store.read && !store.file.empty()) {
        store.read = true;
        store.identity = Identity();
        if (!store.identity.empty()) {
            store.untaken = ReadGlyphFile(store.file, store.identity);
        }
    }
}

// A write that failed is not tried again at every idle point, only with new glyphs or at the end.
bool IsDue(const Store& store, When when) {
    return !store.file.empty() && (store.renderedSince || (when == When::End && store.failed));
}

// The held fonts, and the untaken ones whose font files are still as they were.
std::vector<StoredFont> FontsToWrite(std::vector<StoredFont> untaken) {
    std::vector<StoredFont> fonts = FontInstance::RenderedFonts();
    for (StoredFont& font : untaken) {
        const bool held = std::any_of(fonts.begin(), fonts.end(),
                                      [&](const StoredFont& kept) { return kept.key == font.key; });
        if (!held && FileStateOf(font.key.file) == font.fileState) {
            fonts.push_back(std::move(font));
        }
    }
    return fonts;
}

}  // namespace

std::string Identity() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string program = error ? std::string() : FileStateOf(path);
    const std::string renderer = RendererState();
    return program.empty() || renderer.empty() ? std::string() : program + '\n' + renderer;
}

void KeepIn(const std::filesystem::path& file) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.file = file;
    store.read = false;
    store.untaken.clear();
    store.renderedSince = store.holdsGlyphs;  // held from before: the new file lacks them
    store.failed = false;
}

std::optional<StoredFont> Take(const FontKey& key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    ReadOnce(store);
    const auto found = std::find_if(store.untaken.begin(), store.untaken.end(),
                                    [&](const StoredFont& font) { return font.key == key; });
    if (found == store.untaken.end()) {
        return std::nullopt;
    }
    StoredFont font = std::move(*found);
    store.untaken.erase(found);
    if (FileStateOf(key.file) != font.fileState) {
        return std::nullopt;
    }
    store.holdsGlyphs = true;
    return font;
}

void NoteRendered() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.holdsGlyphs = true;
    store.renderedSince = true;
}

void Save(When when) {
    Store& store = TheStore();
    std::filesystem::path file;
    std::string identity;
    std::vector<StoredFont> untaken;
    {
        std::lock_guard lock(store.mutex);
        if (!IsDue(store, when)) {
            return;
        }
        ReadOnce(store);  // what the file holds for fonts not opened in this run stays in it
        if (store.identity.empty()) {
            return;
        }
        store.renderedSince = false;
        file = store.file;
        identity = store.identity;
        untaken = store.untaken;
    }
    // A glyph rendered meanwhile is written at the next idle point.
    const bool written =
        ReplaceFileWith(file, GlyphFileBytes(identity, FontsToWrite(std::move(untaken))));
    std::lock_guard lock(store.mutex);
    store.failed = !written;
}

}  // namespace platform::gdi::glyph_store
