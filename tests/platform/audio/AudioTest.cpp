/*
 * Checks the audio service from play requests to mixed samples: what is counted, when clips are
 * made, and what the sound and music switches do. Constant-valued clips make the peak of a mix
 * equal to the sum of the voices heard.
 */
#include "platform/services/Audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/PlatformTestSupport.h"
#include "platform/Runtime.h"

namespace platform {
namespace {

using platform_test::quiet;

audio::Clip square(float value, std::size_t size) {
    return audio::Clip{std::vector<float>(size, value)};
}

// Mixing moves the voices on by that many frames, so a call also passes time; some callers want
// only that and drop the result.
float peakOf(Audio& a, std::size_t frames) {
    std::vector<float> out(frames);
    a.mix(out.data(), frames);
    float p = 0.f;
    for (float s : out) p = std::max(p, std::abs(s));
    return p;
}

TEST(Audio, EveryPlayIsCountedAndOnlyAnOutputMakesClips) {
    Runtime r{quiet()};
    int made = 0;
    r.audio.define("tick", [&] {
        ++made;
        return square(0.5f, 480);
    });
    r.audio.play("tick");
    r.audio.play("tick");
    r.audio.play("nothing");
    EXPECT_EQ(r.audio.played().at("tick"), 2);
    EXPECT_EQ(r.audio.played().at("nothing"), 1) << "an unknown name is counted too";
    EXPECT_EQ(made, 0) << "headless: nothing is synthesised";
    EXPECT_EQ(r.audio.mixer().activeVoices(), 0);

    r.audio.setOutput(true);
    r.audio.play("tick");
    r.audio.play("tick");
    r.audio.play("nothing");
    EXPECT_EQ(made, 1) << "made once, then shared";
    EXPECT_EQ(r.audio.mixer().activeVoices(), 2);
    // Two voices share the one clip: 0.5 + 0.5.
    EXPECT_FLOAT_EQ(peakOf(r.audio, 480), 1.f);
}

TEST(Audio, TheSwitchesSilenceTheirBusAndSurviveTheGamesWipe) {
    Runtime r{quiet()};
    // Longer than the 6720 frames mixed below, so its silence comes from the switch and not from
    // its end.
    r.audio.define("tick", [] { return square(0.5f, 48000); });
    r.audio.define("tune", [] { return square(0.25f, 4800); });
    r.audio.setOutput(true);
    EXPECT_TRUE(r.audio.soundOn());
    EXPECT_TRUE(r.audio.musicOn());
    r.audio.playMusic("tune");
    r.audio.play("tick");
    EXPECT_FLOAT_EQ(peakOf(r.audio, 480), 0.75f);

    r.audio.setSoundOn(false);
    peakOf(r.audio, 480);  // the fade
    EXPECT_FLOAT_EQ(peakOf(r.audio, 480), 0.25f) << "the music plays on";
    r.audio.setMusicOn(false);
    // Lets the music's fade run out before silence is measured.
    peakOf(r.audio, 480);
    EXPECT_EQ(peakOf(r.audio, 4800), 0.f);

    // The wipe clears the game's keys, yet both switches must still read off.
    r.prefs().deleteAll();
    EXPECT_FALSE(r.audio.soundOn());
    EXPECT_FALSE(r.audio.musicOn());
    EXPECT_FALSE(r.prefs().hasKey("sound"));
}

}  // namespace
}  // namespace platform
