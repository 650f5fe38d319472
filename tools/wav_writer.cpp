/*
 * Writes a mono 16-bit PCM WAV. The file is a RIFF header, a 16-byte format block and a data
 * chunk, followed by the raw samples.
 */
#include "wav_writer.h"

#include <fstream>
#include <string_view>

namespace nuv::tools {
namespace {

void PutTag(std::ofstream& out, std::string_view tag) {
    // Exactly four bytes are written, so every tag passed here is a four-character literal.
    out.write(tag.data(), 4);
}

// WAV numbers are little-endian whatever the host is.
void PutLittle(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        // The low byte comes first. For example, 0x1234 with bytes = 2 is written as 0x34 and then
        // 0x12.
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, int sampleRate,
              const std::vector<std::int16_t>& samples) {
    constexpr std::uint32_t kChannels = 1;
    constexpr std::uint32_t kBytesPerSample = 2;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    PutTag(out, "RIFF");
    // This counts everything after the field: "WAVE" (4), the fmt chunk (8 + 16) and the data
    // header (8), which gives 36, plus the sample bytes.
    PutLittle(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittle(out, 16, 4);  // size of the PCM format block
    PutLittle(out, 1, 2);   // PCM
    PutLittle(out, kChannels, 2);
    PutLittle(out, static_cast<std::uint32_t>(sampleRate), 4);
    // Byte rate. For example, 8000 Hz × 1 × 2 = 16000.
    PutLittle(out, static_cast<std::uint32_t>(sampleRate) * kChannels * kBytesPerSample, 4);
    PutLittle(out, kChannels * kBytesPerSample, 2);
    PutLittle(out, 8 * kBytesPerSample, 2);
    PutTag(out, "data");
    PutLittle(out, dataBytes, 4);
    for (std::int16_t sample : samples) {
        // The cast keeps the two's-complement bits, so -1 is written as FF FF.
        PutLittle(out, static_cast<std::uint16_t>(sample), 2);
    }
    // The failbit stays set after any earlier failed write or open, so the flush result reports
    // the whole write.
    return static_cast<bool>(out.flush());
}

}  // namespace nuv::tools
