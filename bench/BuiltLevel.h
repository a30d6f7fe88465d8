#pragma once

// A level with everything bought: every table, both juicers at their top level, every car, the
// worker and the waiter at their top level, the shoes of the level's list. The save lives in a
// fresh temporary folder, removed afterwards. Played by the bot (frame()), or by events that
// the caller hands in (frame(events)), or by nobody.

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessFrontEnd.h"
#include "app/Session.h"
#include "autoplay/Bot.h"
#include "platform/Runtime.h"
#include "support/BuiltSave.h"

namespace benchsupport {

class BuiltLevel {
  public:
    static constexpr double kFps = 60;

    // `frontEnd` null: headless. `resourcesDir` empty: the game's own resources.
    BuiltLevel(int level, std::unique_ptr<platform::FrontEnd> frontEnd = nullptr,
               const std::filesystem::path& resourcesDir = {}) {
        char name[] = "/tmp/pulpstand-bench-XXXXXX";
        if (!mkdtemp(name)) throw std::runtime_error("cannot make a temporary folder");
        dir_ = name;
        testsupport::writeBuiltSave(dir_, level, level > 1 ? 3 : 0);
        app::Options o;
        o.headless = !frontEnd;
        o.offscreen = static_cast<bool>(frontEnd);
        o.fps = kFps;
        o.dataDir = dir_.string();
        o.resourcesDir = resourcesDir.string();
        o.echoLog = false;
        if (!frontEnd) frontEnd = std::make_unique<app::HeadlessFrontEnd>(kFps);
        session_ = std::make_unique<app::Session>(o, std::move(frontEnd));
    }
    ~BuiltLevel() {
        session_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // One frame played by the bot.
    void frame() {
        bot_.beforeFrame(session_->runtime());
        session_->step();
    }
    // One frame with these pointer events, as the bot queued them in a recorded run.
    void frame(const std::vector<platform::InputEvent>& events) {
        for (const auto& e : events) session_->runtime().input.queue(e);
        session_->step();
    }
    void warmUp(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * kFps); ++i) frame();
    }
    platform::Runtime& runtime() { return session_->runtime(); }
    app::Session& session() { return *session_; }
    autoplay::Bot& bot() { return bot_; }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<app::Session> session_;
    autoplay::Bot bot_;
};

}  // namespace benchsupport
