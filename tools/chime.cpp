/*
 * Synthesises the chime as 16-bit samples: each sample sums two bell notes, the second starting
 * 0.12 s after the first, fades over the last 0.05 s and is scaled into the int16 range.
 */
#include "chime.h"

#include <cmath>
#include <numbers>

namespace nuv::tools {
namespace {

struct Note {
    double frequency;
    double startSeconds;
};

// A bell-like tone: the note with a quieter octave, a short attack and a soft decay.
double Bell(double frequency, double t) {
    // Before its start time a note adds nothing, e.g. the second note while t is below 0.12 s.
    if (t < 0) {
        return 0;
    }
    const double attack = std::min(1.0, t / 0.005);
    const double decay = std::exp(-t * 7.0);
    const double phase = 2 * std::numbers::pi * frequency * t;
    return attack * decay * (std::sin(phase) + 0.3 * std::sin(2 * phase));
}

}  // namespace

std::vector<std::int16_t> MakeChime() {
    constexpr double kSeconds = 0.6;
    constexpr double kVolume = 0.35;
    const Note notes[] = {{880.0, 0.0}, {1318.5, 0.12}};  // A5, then E6
    // 0.6 s at 22050 Hz gives 13230 samples.
    const auto count = static_cast<std::size_t>(kSeconds * kChimeSampleRate);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kChimeSampleRate;
        const double fadeOut = std::min(1.0, (kSeconds - t) / 0.05);
        double value = 0;
        for (const Note& note : notes) {
            value += Bell(note.frequency, t - note.startSeconds);
        }
        // One note stays within 1.3, so two notes stay within 0.7 of full scale.
        samples[i] =
            static_cast<std::int16_t>(std::lround(value * kVolume * fadeOut * 32767 / 1.3));
    }
    return samples;
}

}  // namespace nuv::tools
