// Draws the smiley sets: <folder>/Animated/<file> and <folder>/Static/<file>.
#include <cstdio>
#include <filesystem>
#include <string>

#include "gif_writer.h"
#include "smiley_faces.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SMILIES_FOLDER\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path folder = argv[1];
    std::error_code created;
    fs::create_directories(folder / "Animated", created);
    fs::create_directories(folder / "Static", created);
    // Every design gets its animated GIF in Animated. A one-frame GIF goes to Static only when
    // staticFile is non-empty.
    for (const auto& design : nuv::tools::SmileyDesigns()) {
        std::string error;
        // Both writes of a design share `error`, which is set only by the write that fails.
        const auto write = [&](const fs::path& file, bool animated) {
            if (!nuv::tools::WriteSmileyGif(file, nuv::tools::DrawSmiley(design, animated),
                                            error)) {
                std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
                return false;
            }
            return true;
        };
        // Stops at the first failed file, keeping the files already written.
        if (!write(folder / "Animated" / design.animatedFile, true) ||
            (!design.staticFile.empty() && !write(folder / "Static" / design.staticFile, false))) {
            return 1;
        }
    }
    return 0;
}
