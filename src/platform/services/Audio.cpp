/*
 * Plays named sounds through a mixer, counting each play() whether or not it can be heard. Both
 * play() and the music take their clips from clipOf(), while startMusic() replaces the single
 * looping voice. The saved switches act in mix(), as bus gains, and not when a sound starts.
 */
#include "platform/services/Audio.h"

#include "platform/prefs/PrefsStore.h"
#include "platform/services/Log.h"

namespace platform {
namespace {

bool switchOn(const PrefsStore& prefs, std::string_view key) {
    const auto v = prefs.setting(key);
    // A missing setting, or one that is not an int, counts as on.
    if (!v) return true;
    if (const int* i = std::get_if<int>(&*v)) return *i != 0;
    return true;
}

}  // namespace

void Audio::define(std::string name, Recipe recipe) {
    // Defining a name again also drops the clip made from its old recipe.
    sounds_[std::move(name)] = Sound{std::move(recipe), nullptr};
}

bool Audio::defined(std::string_view name) const {
    return sounds_.find(name) != sounds_.end();
}

std::shared_ptr<const audio::Clip> Audio::clipOf(std::string_view name) {
    const auto it = sounds_.find(name);
    if (it == sounds_.end()) return nullptr;
    if (!it->second.clip && it->second.recipe)
        it->second.clip = std::make_shared<const audio::Clip>(it->second.recipe());
    return it->second.clip;
}

void Audio::play(std::string_view name, float pitch, float gain) {
    const auto it = played_.find(name);
    if (it != played_.end())
        ++it->second;
    else if (played_.emplace(std::string(name), 1); !defined(name))
        log_.error("no sound named '" + std::string(name) + "'");  // once: the count shows the rest
    // Comes after the count and the error, so runs without output still record both.
    if (!output_) return;
    if (auto clip = clipOf(name)) mixer_.play(std::move(clip), gain, pitch);
}

void Audio::playMusic(std::string_view name) {
    // Kept even without output, so that setOutput(true) can start it later.
    music_ = std::string(name);
    startMusic();
}

void Audio::startMusic() {
    mixer_.stop(musicVoice_);
    // Cleared before the early return, so no number of a stopped voice remains.
    musicVoice_ = -1;
    if (!output_ || music_.empty()) return;
    if (auto clip = clipOf(music_))
        musicVoice_ = mixer_.play(std::move(clip), 1.f, 1.f, audio::Bus::Music, true);
}

bool Audio::soundOn() const {
    return switchOn(prefs_, "sound");
}

bool Audio::musicOn() const {
    return switchOn(prefs_, "music");
}

void Audio::setSoundOn(bool on) {
    prefs_.setSetting("sound", PrefValue(on ? 1 : 0));
}

void Audio::setMusicOn(bool on) {
    prefs_.setSetting("music", PrefValue(on ? 1 : 0));
}

void Audio::setOutput(bool on) {
    // Without this, a repeated setOutput(true) would restart the music.
    if (on == output_) return;
    output_ = on;
    if (!on) mixer_.stopAll();
    startMusic();
}

void Audio::mix(float* out, std::size_t frames) {
    mixer_.setBusGain(audio::Bus::Effects, soundOn() ? 1.f : 0.f);
    mixer_.setBusGain(audio::Bus::Music, musicOn() ? 1.f : 0.f);
    mixer_.mix(out, frames);
}

}  // namespace platform
