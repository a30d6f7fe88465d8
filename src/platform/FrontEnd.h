#pragma once

#include <string>

namespace platform {

class Runtime;

// What drives the runtime's frames: the headless loop, a window, an offscreen renderer.
// The app calls, per frame: pollEvents (queue input, false to end the run), the runtime's
// frame(frameDelta()), then present (draw; complete screenshot requests).
class FrontEnd {
  public:
    virtual ~FrontEnd() = default;
    // Queues this frame's input into rt.input; may resize rt.screen. False ends the run
    // (window closed, Esc).
    virtual bool pollEvents(Runtime& rt) = 0;
    // Seconds the next frame covers.
    virtual double frameDelta() = 0;
    // Draws the frame and completes the screenshot requests taken from rt.screenshots.
    virtual void present(Runtime& rt) = 0;
    // Writes the last drawn frame to a PNG; false (with a log line) when it cannot.
    virtual bool saveLastFrame(Runtime& rt, const std::string& pngPath) = 0;
};

}  // namespace platform
