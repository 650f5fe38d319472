#include "gdi/glyph_store.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "gdi/file_replace.h"
#include "gdi/file_state.h"

namespace platform::gdi::glyph_store {
namespace {

constexpr auto kSavePause = std::chrono::minutes(1);

struct Store {
    std::mutex mutex;
    std::filesystem::path file;
    std::string identity;
    bool read = false;
    std::vector<StoredFont> untaken;  // read from the file and not asked for (yet)
    bool holdsGlyphs = false;         // rendered or taken ones, which the next file should have
    bool lacking = false;             // the file may lack some of them
    std::optional<std::chrono::steady_clock::time_point> lastSave;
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

bool IsDue(const Store& store, When when) {
    return store.lacking && !store.file.empty() &&
           (when == When::Now || !store.lastSave ||
            std::chrono::steady_clock::now() - *store.lastSave >= kSavePause);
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
    std::array<char, 4096> path{};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    const std::string program = length > 0 ? FileStateOf(path.data()) : std::string();
    const std::string renderer = RendererState();
    return program.empty() || renderer.empty() ? std::string() : program + '\n' + renderer;
}

void KeepIn(const std::filesystem::path& file) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.file = file;
    store.read = false;
    store.untaken.clear();
    store.lacking = store.holdsGlyphs;
    store.lastSave.reset();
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
    store.lacking = true;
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
        store.lacking = false;
        store.lastSave = std::chrono::steady_clock::now();
        file = store.file;
        identity = store.identity;
        untaken = store.untaken;
    }
    // Rendered meanwhile, a glyph marks the file lacking again and is written next time.
    const bool written =
        ReplaceFileWith(file, GlyphFileBytes(identity, FontsToWrite(std::move(untaken))));
    if (!written) {
        std::lock_guard lock(store.mutex);
        store.lacking = true;
    }
}

}  // namespace platform::gdi::glyph_store
