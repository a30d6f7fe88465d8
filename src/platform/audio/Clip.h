#pragma once

#include <vector>

namespace platform::audio {

// Every clip, voice and output buffer runs at this rate, mono: the front ends ask their
// device for it and let it convert, so the mixer never resamples but for pitch.
inline constexpr int kSampleRate = 48000;

// A sound as samples in [-1, 1].
struct Clip {
    std::vector<float> samples;

    double seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

}  // namespace platform::audio
