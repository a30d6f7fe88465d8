/*
 * Builds sound clips in memory from lists of notes. render sizes a silent clip and add sums each
 * note into it, sample by sample, as wave shape times envelope times gain. Notes may overlap,
 * since samples are added and not replaced.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform::audio {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

float wave(Wave w, double phase, std::uint32_t& noise) {
    switch (w) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case Wave::Triangle:
            // Phase is in cycles: 0 gives -1, 0.25 gives 0 and 0.5 gives 1.
            return static_cast<float>(4.0 * std::abs(phase - std::floor(phase + 0.5)) - 1.0);
        case Wave::Square:
            return phase - std::floor(phase) < 0.5 ? 0.6f : -0.6f;
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;
            // The top 24 bits divided by 2^23 span 0 to just under 2, shifted to [-1, 1).
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.f;
    }
    return 0.f;
}

std::size_t samplesFor(float seconds) {
    return static_cast<std::size_t>(std::max(0.f, seconds) * kSampleRate);
}

}  // namespace

float pitchHz(float semitones) {
    // Semitones count from 440 Hz: 12 gives 880, -12 gives 220.
    return 440.f * std::pow(2.f, semitones / 12.f);
}

void add(Clip& clip, const Note& note, bool loop) {
    const std::size_t length = samplesFor(note.seconds);
    const std::size_t start = samplesFor(note.at);
    // At least one attack sample, so the note starts from level 0.
    const std::size_t attack = std::max<std::size_t>(1, samplesFor(note.attack));
    const std::size_t hold = samplesFor(note.sustain);
    const std::size_t size = clip.samples.size();
    if (length == 0 || size == 0) return;
    // The glide and the decay are exponential; the decay falls 60 dB over the note.
    const double glide = std::log(std::max(1.f, note.endHz) / std::max(1.f, note.startHz));
    const double decayLength =
        static_cast<double>(std::max<std::size_t>(1, length - std::min(length, attack + hold)));
    // The same seed for each note makes noise repeat exactly from one render to the next.
    std::uint32_t noise = 0x2545f491u;
    double phase = 0;
    for (std::size_t i = 0; i < length; ++i) {
        std::size_t at = start + i;
        if (at >= size) {
            if (!loop) break;
            // In a loop, a tail past the end wraps onto the clip's beginning, so it rings on
            // across the seam.
            at %= size;
        }
        const double t = static_cast<double>(i) / static_cast<double>(length);
        // Summing the phase keeps the wave continuous while the pitch glides: from 880 to 440 Hz,
        // halfway is about 622.
        phase += note.startHz * std::exp(glide * t) / kSampleRate;
        double level = 1.0;
        if (i < attack) {
            level = static_cast<double>(i) / static_cast<double>(attack);
        } else if (i >= attack + hold) {
            const double d = static_cast<double>(i - attack - hold) / decayLength;
            // The last stretch also fades linearly, so the note ends on silence, not at -60 dB.
            level = std::exp(-6.9 * d) * (1.0 - d);
        }
        clip.samples[at] += note.gain * static_cast<float>(level) * wave(note.wave, phase, noise);
    }
}

Clip render(std::initializer_list<Note> notes, float seconds, bool loop) {
    float end = seconds;
    // With no length given, the clip ends with the note that ends last.
    if (end <= 0.f)
        for (const Note& n : notes) end = std::max(end, n.at + n.seconds);
    Clip clip;
    clip.samples.assign(samplesFor(end), 0.f);
    for (const Note& n : notes) add(clip, n, loop);
    return clip;
}

}  // namespace platform::audio
