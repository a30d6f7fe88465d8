#include "shell/Sounds.h"

#include <array>

#include "platform/Runtime.h"
#include "platform/audio/Synth.h"

namespace shell {
namespace {

using platform::audio::add;
using platform::audio::Clip;
using platform::audio::Note;
using platform::audio::pitchHz;
using platform::audio::render;
using platform::audio::Wave;

// Semitones above A4 of the notes the sounds and the tune are built from (C major).
constexpr float kC5 = 3, kD5 = 5, kE5 = 7, kG5 = 10, kA5 = 12, kC6 = 15, kE6 = 19, kG6 = 22;

// A short tune in C: a plucked melody over a soft bass, two bars of 2 s, looping. Quiet on
// purpose: the effects carry the game, the tune only fills the silence.
Clip music() {
    constexpr float kBeat = 0.25f;  // eighth notes at 120 beats a minute
    constexpr float kBars = 4.f;
    Clip clip = render({}, kBars * 2.f, true);
    // One melody note per eighth; a negative number is a rest.
    constexpr std::array<float, 32> melody = {kE5, -1,  kG5, kA5, kG5, -1,  kE5, kD5, kC5, -1,  kD5,
                                              kE5, kG5, -1,  -1,  -1,  kE5, -1,  kG5, kA5, kC6, -1,
                                              kA5, kG5, kE5, -1,  kD5, kE5, kC5, -1,  -1,  -1};
    for (std::size_t i = 0; i < melody.size(); ++i) {
        if (melody[i] < 0) continue;
        const float hz = pitchHz(melody[i]);
        add(clip, {Wave::Triangle, hz, hz, 0.45f, 0.10f, kBeat * static_cast<float>(i), 0.006f},
            true);
    }
    // Bass roots a bar each: C, A, F, G.
    constexpr std::array<float, 4> roots = {kC5 - 24, kA5 - 24, kC5 - 31, kG5 - 24};
    for (std::size_t bar = 0; bar < roots.size(); ++bar) {
        const float hz = pitchHz(roots[bar]);
        for (int beat = 0; beat < 4; ++beat)
            add(clip,
                {Wave::Sine, hz, hz, 0.45f, 0.16f, 2.f * static_cast<float>(bar) + 0.5f * beat,
                 0.01f},
                true);
    }
    return clip;
}

}  // namespace

void defineSounds(platform::Audio& audio) {
    audio.define(sound::kFruitPicked, [] {
        return render(
            {{Wave::Sine, 520.f, 900.f, 0.08f, 0.45f}, {Wave::Noise, 0, 0, 0.02f, 0.08f}});
    });
    audio.define(sound::kItemPutDown, [] {
        return render({{Wave::Triangle, 260.f, 150.f, 0.09f, 0.5f}});
    });
    audio.define(sound::kJuiceReady, [] {
        return render({{Wave::Sine, pitchHz(kG5), pitchHz(kG5), 0.22f, 0.3f},
                       {Wave::Sine, pitchHz(kC6), pitchHz(kC6), 0.3f, 0.3f, 0.09f}});
    });
    audio.define(sound::kJuiceServed, [] {
        return render({{Wave::Sine, 380.f, 760.f, 0.12f, 0.45f}});
    });
    audio.define(sound::kCustomerPleased, [] {
        return render({{Wave::Triangle, pitchHz(kC6), pitchHz(kC6), 0.12f, 0.3f},
                       {Wave::Triangle, pitchHz(kE6), pitchHz(kE6), 0.12f, 0.3f, 0.07f},
                       {Wave::Triangle, pitchHz(kG6), pitchHz(kG6), 0.2f, 0.3f, 0.14f}});
    });
    audio.define(sound::kCoinCollected, [] {
        // A bright ding with an upper partial; the game raises its pitch over a run of coins.
        return render(
            {{Wave::Sine, 1568.f, 1568.f, 0.16f, 0.3f}, {Wave::Sine, 2349.f, 2349.f, 0.1f, 0.15f}});
    });
    audio.define(sound::kCoinPaid, [] {
        return render({{Wave::Triangle, 1250.f, 1100.f, 0.035f, 0.22f}});
    });
    audio.define(sound::kPurchase, [] {
        return render({{Wave::Triangle, pitchHz(kC5), pitchHz(kC5), 0.16f, 0.35f},
                       {Wave::Triangle, pitchHz(kE5), pitchHz(kE5), 0.16f, 0.35f, 0.07f},
                       {Wave::Triangle, pitchHz(kG5), pitchHz(kG5), 0.16f, 0.35f, 0.14f},
                       {Wave::Triangle, pitchHz(kC6), pitchHz(kC6), 0.35f, 0.4f, 0.21f},
                       {Wave::Noise, 0, 0, 0.25f, 0.05f, 0.21f}});
    });
    audio.define(sound::kCannotPay, [] {
        return render({{Wave::Square, 170.f, 130.f, 0.2f, 0.3f, 0.f, 0.004f, 0.05f}});
    });
    audio.define(sound::kLevelComplete, [] {
        return render(
            {{Wave::Triangle, pitchHz(kC5), pitchHz(kC5), 0.2f, 0.35f},
             {Wave::Triangle, pitchHz(kE5), pitchHz(kE5), 0.2f, 0.35f, 0.15f},
             {Wave::Triangle, pitchHz(kG5), pitchHz(kG5), 0.2f, 0.35f, 0.3f},
             {Wave::Triangle, pitchHz(kC6), pitchHz(kC6), 0.8f, 0.4f, 0.45f, 0.004f, 0.2f},
             {Wave::Sine, pitchHz(kE6), pitchHz(kE6), 0.8f, 0.2f, 0.45f, 0.004f, 0.2f}});
    });
    audio.define(sound::kButton, [] {
        return render({{Wave::Sine, 1000.f, 700.f, 0.04f, 0.35f}});
    });
    audio.define(sound::kMusic, music);
}

void playSound(const char* name, float pitch) {
    platform::rt().audio.play(name, pitch);
}

}  // namespace shell
