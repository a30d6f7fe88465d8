#pragma once

#include <cstdint>
#include <vector>

namespace platform {
class Audio;
class Log;
}  // namespace platform

namespace window {

// The game's mixer played through SDL's default audio device. The mixer lives on the main
// thread, so the samples go through SDL's queue, topped up once a frame, rather than through a
// callback on SDL's audio thread. With no device (a machine without sound) the game goes on
// silent: the sounds are still counted.
class SdlAudio {
  public:
    SdlAudio(platform::Audio& audio, platform::Log& log);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Mixes what the queue needs to stay a little ahead of the device.
    void topUp();
    // A player who looks away hears nothing; the queue holds where it was.
    void setAway(bool away);
    bool open() const { return device_ != 0; }

  private:
    platform::Audio& audio_;
    std::uint32_t device_ = 0;
    std::vector<float> block_;
};

}  // namespace window
