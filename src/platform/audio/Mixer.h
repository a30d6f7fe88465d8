#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "platform/audio/Clip.h"

namespace platform::audio {

// Voices go to one of two buses, each with its own gain: effects and music are switched
// apart in the settings.
enum class Bus { Effects, Music };

// A fixed set of voices summed into a mono buffer. Main thread only: the front ends pull
// from the thread that runs the frames (SDL's queue, the page's audio callback).
//
// A one-shot voice plays its clip once, `pitch` times faster (and higher); a looping voice
// plays until stopped. With every voice busy a new one-shot takes the one-shot nearest its
// end; looping voices are never taken. Bus gains move to a new value over one mix call, so
// switching a bus off or on does not click. The sum is clamped to [-1, 1].
class Mixer {
  public:
    static constexpr int kVoices = 16;

    // The voice's slot, or -1 when the clip is empty or every voice loops.
    int play(std::shared_ptr<const Clip> clip, float gain = 1.f, float pitch = 1.f,
             Bus bus = Bus::Effects, bool loop = false);
    void stop(int voice);
    void stopAll();
    void setBusGain(Bus bus, float gain);
    float busGain(Bus bus) const { return target_[index(bus)]; }

    // Writes `frames` samples to `out` (overwriting it) and advances every voice.
    void mix(float* out, std::size_t frames);
    int activeVoices() const;

  private:
    struct Voice {
        std::shared_ptr<const Clip> clip;
        double position = 0;  // in clip samples
        float gain = 1.f;
        float pitch = 1.f;
        Bus bus = Bus::Effects;
        bool loop = false;
    };
    static constexpr std::size_t index(Bus b) { return b == Bus::Music ? 1 : 0; }
    int freeVoice() const;

    std::array<Voice, kVoices> voices_{};
    std::array<float, 2> gain_{1.f, 1.f};    // as reached at the end of the last mix
    std::array<float, 2> target_{1.f, 1.f};  // as asked
};

}  // namespace platform::audio
