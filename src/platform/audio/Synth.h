#pragma once

#include <initializer_list>

#include "platform/audio/Clip.h"

namespace platform::audio {

enum class Wave { Sine, Triangle, Square, Noise };

// One struck note: a quick linear rise, then a decay to silence by its end, with the pitch
// gliding (exponentially) from `startHz` to `endHz`. Noise ignores the pitch.
struct Note {
    Wave wave = Wave::Sine;
    float startHz = 440.f;
    float endHz = 440.f;
    float seconds = 0.1f;
    float gain = 1.f;
    float at = 0.f;         // start within the clip, seconds
    float attack = 0.004f;  // seconds
    float sustain = 0.f;    // seconds held at full level before the decay
};

// The notes summed into a clip of `seconds` (at least long enough for every note when 0).
// With `loop`, what runs past the end wraps to the start, so the clip repeats without a seam.
// The same notes always give the same samples (the noise has a fixed seed).
Clip render(std::initializer_list<Note> notes, float seconds = 0.f, bool loop = false);

// Adds the notes to an existing clip, wrapping past its end when `loop`.
void add(Clip& clip, const Note& note, bool loop = false);

// The frequency of a note `semitones` above (below, if negative) A4.
float pitchHz(float semitones);

}  // namespace platform::audio
