// The device's fonts: a fixed set of DejaVu faces plus the files added with
// AddFontResourceW, each file read by fontconfig once and without the host's configuration,
// so that what the host has installed never changes how text looks; and a fixed set of
// fallback faces for characters those lack, never listed.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gdi {

struct FontFace {
    std::string file;  // host path
    int index = 0;     // face within the file
    std::u16string family;
    std::u16string style;
    bool bold = false;
    bool italic = false;
    bool monospace = false;
};

// Face names compare without regard to ASCII case, as on Windows.
bool SameFaceName(std::u16string_view a, std::u16string_view b);

// The name under which the device lists a family: the handheld's own name for each family
// of the fixed set (the name that Match maps back to it), the family's own name for fonts
// added from files.
std::u16string ListedFamilyName(std::u16string_view family);

class FontSet {
  public:
    static FontSet& Get();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    std::vector<FontFace> Faces();
    // Returns the number of faces the file added (0: not a font or unreadable). Adding a
    // file again only counts a reference.
    int AddFile(const std::filesystem::path& file);
    // Drops one reference; false if the file was not added.
    bool RemoveFile(const std::filesystem::path& file);
    // The face for a requested (Windows) face name; Windows names map to DejaVu families
    // and an unknown name to DejaVu Sans. nullopt only when no font could be loaded at all.
    std::optional<FontFace> Match(std::u16string_view faceName, bool bold, bool italic);
    // A face outside the device's set that has `codePoint` (Chinese, Japanese, Korean,
    // emoji), for characters the chosen face lacks; nullopt when none has it.
    std::optional<FontFace> FallbackFor(char32_t codePoint);

  private:
    FontSet();
    // The faces of the fixed set and of the added files, in that order, listed by family.
    void ListFaces();
    // What fontconfig says of `file`, read once: a file with the same bytes as one read
    // before takes its faces.
    std::vector<FontFace> FacesOfFile(const std::filesystem::path& file) const;

    std::mutex mutex_;
    struct Added {
        std::filesystem::path file;
        int references;
        std::vector<FontFace> faces;
    };
    std::vector<FontFace> deviceFaces_;
    std::vector<Added> added_;
    std::vector<FontFace> faces_;
    void* fallbackConfig_ = nullptr;  // FcConfig*, made on first need
};

}  // namespace platform::gdi
