#pragma once

#include <vector>

namespace platform {
class Audio;
}

namespace web {

// The game's mixer played through the page's Web Audio: an AudioContext at the mixer's rate
// whose processing node pulls each block from the mixer (on the page's one thread, between
// frames). Browsers keep a new context suspended until the player touches the page, so the
// first touch, click or key resumes it. suspend()/resume() follow the page being hidden.
class WebAudio {
  public:
    explicit WebAudio(platform::Audio& audio);
    ~WebAudio();
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    void suspend();
    void resume();
    // Fills the block the page's node asks for.
    void pull(int frames);
    float* block() { return block_.data(); }

  private:
    platform::Audio& audio_;
    std::vector<float> block_;
};

}  // namespace web
