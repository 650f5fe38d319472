// Writes the incoming-message chime as a 16-bit PCM WAV file.
#include <cstdio>
#include <filesystem>

#include "chime.h"
#include "wav_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.wav\n", argv[0]);
        // Exit code 2 means wrong usage and 1 means a failed write.
        return 2;
    }
    const std::filesystem::path file = argv[1];
    std::error_code created;
    // Folder errors are ignored here. If the folder is still missing, WriteWav fails and that
    // failure is reported.
    std::filesystem::create_directories(file.parent_path(), created);
    if (!nuv::tools::WriteWav(file, nuv::tools::kChimeSampleRate, nuv::tools::MakeChime())) {
        std::fprintf(stderr, "%s: cannot write\n", argv[1]);
        return 1;
    }
    return 0;
}
