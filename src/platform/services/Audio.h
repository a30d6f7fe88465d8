#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/Mixer.h"

namespace platform {

class Log;
class PrefsStore;

// Named sounds for the game, with two switches kept in the store's service settings: "sound"
// (effects) and "music" (1 = on, the default), so a level change, which wipes only the game's
// keys, keeps them.
//
// A sound is defined by a recipe that makes its clip, run the first time the sound plays
// with an output attached. Every play() is counted, output or not, switched on or off: the
// counts are what checks of the game's feedback read. Headless runs have no output and mix
// nothing; a front end with a device calls setOutput(true) and pulls samples with mix().
class Audio {
  public:
    using Recipe = std::function<audio::Clip()>;

    Audio(PrefsStore& prefs, Log& log) : prefs_(prefs), log_(log) {}

    void define(std::string name, Recipe recipe);
    bool defined(std::string_view name) const;
    // Counts the sound and, with an output, starts it `pitch` times faster and higher.
    void play(std::string_view name, float pitch = 1.f, float gain = 1.f);
    // Loops a sound on the music bus in place of the one looping now.
    void playMusic(std::string_view name);
    const std::string& music() const { return music_; }

    bool soundOn() const;
    bool musicOn() const;
    void setSoundOn(bool on);
    void setMusicOn(bool on);

    void setOutput(bool on);
    bool hasOutput() const { return output_; }
    // The next `frames` samples at audio::kSampleRate, with the switches as they are now.
    void mix(float* out, std::size_t frames);

    const std::map<std::string, long long, std::less<>>& played() const { return played_; }
    const audio::Mixer& mixer() const { return mixer_; }

  private:
    struct Sound {
        Recipe recipe;
        std::shared_ptr<const audio::Clip> clip;
    };
    std::shared_ptr<const audio::Clip> clipOf(std::string_view name);
    void startMusic();

    PrefsStore& prefs_;
    Log& log_;
    std::map<std::string, Sound, std::less<>> sounds_;
    std::map<std::string, long long, std::less<>> played_;
    audio::Mixer mixer_;
    std::string music_;
    int musicVoice_ = -1;
    bool output_ = false;
};

}  // namespace platform
