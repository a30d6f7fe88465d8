#pragma once

#include "platform/FrontEnd.h"

namespace app {

// No window: every frame covers 1/fps seconds and nothing is drawn, so screenshot requests
// are reported as not captured.
class HeadlessFrontEnd final : public platform::FrontEnd {
  public:
    explicit HeadlessFrontEnd(double fps) : delta_(1.0 / fps) {}
    bool pollEvents(platform::Runtime&) override { return true; }
    double frameDelta() override { return delta_; }
    void present(platform::Runtime& rt) override;
    bool saveLastFrame(platform::Runtime& rt, const std::string& pngPath) override;

  private:
    double delta_;
};

}  // namespace app
