/*
 * Checks the Mixer's voices, buses, fades and loops, and the note renderer that makes clips. Clips
 * of one constant value go into play, a block is mixed out, and its length, peak and single
 * samples are compared with simple sums. A mix moves the voices on, so successive blocks in a test
 * continue the same sounds.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/Synth.h"

namespace platform::audio {
namespace {

std::shared_ptr<const Clip> constant(float value, std::size_t size) {
    return std::make_shared<const Clip>(Clip{std::vector<float>(size, value)});
}

std::vector<float> mixed(Mixer& m, std::size_t frames) {
    // Filled with a loud value, so samples the mixer fails to overwrite show up instead of passing
    // for silence.
    std::vector<float> out(frames, 99.f);
    m.mix(out.data(), frames);
    return out;
}

// Samples up to and including the last one that is not silent.
std::size_t soundingLength(const std::vector<float>& v) {
    // Searches from the back, so silence inside the sound still counts: {0.5, 0, 0.5, 0} gives 3.
    // With nothing but silence the search ends at rend and the length is 0.
    const auto last = std::find_if(v.rbegin(), v.rend(), [](float s) { return s != 0.f; });
    return static_cast<std::size_t>(v.rend() - last);
}

float peak(const std::vector<float>& v) {
    float p = 0.f;
    for (float s : v) p = std::max(p, std::abs(s));
    return p;
}

TEST(Mixer, AKnownSequenceHasItsLengthPeakAndEnd) {
    struct Case {
        const char* what;
        float gain, pitch;
        std::size_t length;  // of the mixed sound, for a clip of 400 samples of 0.5
        float peak;
    };
    // The length is the clip's 400 samples over the pitch: 400 / 2 = 200 and 400 / 0.5 = 800.
    // Pitch leaves the peak alone, gain leaves the length alone.
    const Case cases[] = {
        {"as recorded", 1.f, 1.f, 400, 0.5f},
        {"half as loud", 0.5f, 1.f, 400, 0.25f},
        {"an octave up plays in half the time", 1.f, 2.f, 200, 0.5f},
        {"an octave down in twice the time", 1.f, 0.5f, 800, 0.5f},
    };
    for (const Case& c : cases) {
        Mixer m;
        ASSERT_GE(m.play(constant(0.5f, 400), c.gain, c.pitch), 0) << c.what;
        // Longer than the longest case, 800, so the end of each sound falls inside the block.
        const auto out = mixed(m, 1000);
        EXPECT_EQ(soundingLength(out), c.length) << c.what;
        EXPECT_FLOAT_EQ(peak(out), c.peak) << c.what;
        EXPECT_EQ(m.activeVoices(), 0) << c.what << ": a finished one-shot frees its voice";
        EXPECT_EQ(peak(mixed(m, 100)), 0.f) << c.what;
    }
}

TEST(Mixer, VoicesSumAndTheSumIsClamped) {
    Mixer m;
    m.play(constant(0.3f, 100));
    m.play(constant(0.3f, 50));
    auto out = mixed(m, 100);
    EXPECT_FLOAT_EQ(out[10], 0.6f);
    EXPECT_FLOAT_EQ(out[60], 0.3f) << "the shorter one has ended";

    // The first two voices have run out by now; five of 0.5 would sum to 2.5 and must come out as
    // 1.
    for (int i = 0; i < 5; ++i) m.play(constant(0.5f, 100));
    EXPECT_FLOAT_EQ(peak(mixed(m, 100)), 1.f);
}

TEST(Mixer, ABusSwitchedOffIsSilentAndComesBackWithoutAJump) {
    // As recorded and pitched between samples: each has its own path through the mix.
    for (const float pitch : {1.f, 1.5f}) {
        SCOPED_TRACE(pitch);
        Mixer m;
        // At pitch 1.5 the clip still lasts about 6667 frames, well past the 1300 mixed here, so
        // silence can only come from the bus.
        m.play(constant(0.5f, 10000), 1.f, pitch);
        m.setBusGain(Bus::Effects, 0.f);
        const auto fading = mixed(m, 100);
        EXPECT_FLOAT_EQ(fading[0], 0.5f)
            << "the first mix after the switch fades from where it was";
        // The fade spans the block: falling evenly from 0.5 over 100 frames would leave about
        // 0.005 at the end.
        EXPECT_LT(fading[99], 0.01f);
        for (std::size_t i = 1; i < fading.size(); ++i) EXPECT_LE(fading[i], fading[i - 1]);
        EXPECT_EQ(peak(mixed(m, 1000)), 0.f) << "silent when off";

        // The effects voice must come back though the other bus is off, so the gains have to be
        // kept per bus.
        m.setBusGain(Bus::Music, 0.f);
        m.setBusGain(Bus::Effects, 1.f);
        const auto back = mixed(m, 100);
        EXPECT_FLOAT_EQ(back[0], 0.f);
        EXPECT_NEAR(back[99], 0.5f, 0.01f);
        EXPECT_FLOAT_EQ(peak(mixed(m, 100)), 0.5f) << "and holds there";
    }
}

TEST(Mixer, ALoopRepeatsUntilStoppedAndIsNeverTaken) {
    Mixer m;
    const int loop = m.play(constant(0.25f, 64), 1.f, 1.f, Bus::Music, true);
    ASSERT_GE(loop, 0);
    // Twice as many sounds as voices: the later ones have to take over busy voices, and the count
    // stays at kVoices.
    for (int i = 0; i < 2 * Mixer::kVoices; ++i) m.play(constant(0.01f, 100 + i));
    EXPECT_EQ(m.activeVoices(), Mixer::kVoices);
    m.stopAll();
    m.play(constant(0.25f, 64), 1.f, 1.f, Bus::Music, true);
    const auto out = mixed(m, 640);
    EXPECT_EQ(soundingLength(out), 640u) << "ten times round, no gap at the seam";
    // soundingLength overlooks gaps before the last sample, so the minimum is what shows that no
    // seam dips.
    EXPECT_FLOAT_EQ(*std::min_element(out.begin(), out.end()), 0.25f);
}

TEST(Mixer, WithEveryVoiceBusyANewSoundTakesTheOneNearestItsEnd) {
    Mixer m;
    // Nothing is mixed in between, so each voice still has its whole clip to go: 10 samples for
    // voice 5, 1000 for the others. This counts on an empty mixer handing out voices in index
    // order.
    for (int i = 0; i < Mixer::kVoices; ++i) m.play(constant(0.01f, i == 5 ? 10 : 1000));
    EXPECT_EQ(m.play(constant(0.01f, 1000)), 5);
    for (int i = 0; i < Mixer::kVoices; ++i) m.stop(i);
    // Loops have no end to be near, so none may be taken and play returns -1.
    for (int i = 0; i < Mixer::kVoices; ++i)
        m.play(constant(0.01f, 10), 1.f, 1.f, Bus::Music, true);
    EXPECT_EQ(m.play(constant(0.01f, 10)), -1) << "every voice loops";
    EXPECT_EQ(m.play(std::make_shared<const Clip>()), -1) << "an empty clip";
}

TEST(Synth, NotesStartAndEndOnSilenceAndLoopWithoutASeam) {
    const Clip beep = render({{Wave::Triangle, 880.f, 440.f, 0.1f, 0.8f}});
    ASSERT_EQ(beep.samples.size(), static_cast<std::size_t>(0.1 * kSampleRate));
    EXPECT_EQ(beep.samples.front(), 0.f);
    EXPECT_LT(std::abs(beep.samples.back()), 1e-3f);
    EXPECT_GT(peak(beep.samples), 0.5f);
    EXPECT_LE(peak(beep.samples), 0.8f);

    const Clip noise = render({{.wave = Wave::Noise, .seconds = 0.05f}});
    // Noise has to be repeatable: a second render of the same note must match sample for sample,
    // so no random state may carry over between renders.
    EXPECT_EQ(noise.samples, render({{.wave = Wave::Noise, .seconds = 0.05f}}).samples);

    // A note that starts near the end of a looping clip carries on at its start.
    const Clip looped = render({{.seconds = 0.2f, .at = 0.15f, .sustain = 0.1f}}, 0.2f, true);
    // The note runs from 0.15 s to 0.35 s in a clip of 0.2 s, so its last 0.15 s wraps round to
    // the start.
    EXPECT_GT(peak(std::vector<float>(looped.samples.begin(), looped.samples.begin() + 2000)),
              0.1f);
    // Without looping the part past 0.2 s is cut off, and the start stays silent because the note
    // begins at 0.15 s.
    const Clip cut = render({{.seconds = 0.2f, .at = 0.15f, .sustain = 0.1f}}, 0.2f, false);
    EXPECT_EQ(peak(std::vector<float>(cut.samples.begin(), cut.samples.begin() + 2000)), 0.f);
}

}  // namespace
}  // namespace platform::audio
