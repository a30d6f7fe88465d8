#include "window/SdlAudio.h"

#include <string>

#include <SDL.h>

#include "platform/audio/Clip.h"
#include "platform/services/Audio.h"
#include "platform/services/Log.h"

namespace window {
namespace {

// One frame at 60 frames a second per block, three blocks ahead: about 50 ms of sound in
// hand, enough for a slow frame and short enough that a coin is heard as it lands.
constexpr int kBlock = platform::audio::kSampleRate / 60;
constexpr Uint32 kAheadBytes = 3 * kBlock * sizeof(float);

}  // namespace

SdlAudio::SdlAudio(platform::Audio& audio, platform::Log& log) : audio_(audio), block_(kBlock) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.info(std::string("no sound: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = platform::audio::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    // No changes allowed: SDL converts to whatever the device plays.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        log.info(std::string("no sound: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    audio_.setOutput(true);
    topUp();
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    if (device_ == 0) return;
    audio_.setOutput(false);
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::topUp() {
    if (device_ == 0 || SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PAUSED) return;
    while (SDL_GetQueuedAudioSize(device_) < kAheadBytes) {
        audio_.mix(block_.data(), block_.size());
        if (SDL_QueueAudio(device_, block_.data(),
                           static_cast<Uint32>(block_.size() * sizeof(float))) != 0)
            return;
    }
}

void SdlAudio::setAway(bool away) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, away ? 1 : 0);
}

}  // namespace window
