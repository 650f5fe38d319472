// A short silent WAV file for the tests that play sounds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace platform::sound::testing {

inline void PutLittle(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>(value >> (8 * i)));
    }
}

// 16-bit mono PCM at 8000 Hz, 64 samples of silence.
inline void WriteWav(const std::filesystem::path& file) {
    constexpr std::uint32_t kSamples = 64;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    PutLittle(out, 36 + 2 * kSamples, 4);
    out << "WAVEfmt ";
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);
    PutLittle(out, 1, 2);
    PutLittle(out, 8000, 4);
    PutLittle(out, 16000, 4);
    PutLittle(out, 2, 2);
    PutLittle(out, 16, 2);
    out << "data";
    PutLittle(out, 2 * kSamples, 4);
    for (std::uint32_t i = 0; i < kSamples; ++i) {
        PutLittle(out, 0, 2);
    }
}

}  // namespace platform::sound::testing
