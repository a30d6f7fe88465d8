#pragma once

// A level with everything bought, played by the bot: every table, both juicers at their top
// level, every car, the worker and the waiter at their top level, the shoes of the level's
// list. The save lives in a fresh temporary folder, removed afterwards.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/HeadlessFrontEnd.h"
#include "app/Session.h"
#include "autoplay/Bot.h"
#include "platform/Runtime.h"

namespace benchsupport {

class BuiltLevel {
  public:
    static constexpr double kFps = 60;

    // `frontEnd` null: headless.
    BuiltLevel(int level, std::unique_ptr<platform::FrontEnd> frontEnd = nullptr) {
        char name[] = "/tmp/pulpstand-bench-XXXXXX";
        if (!mkdtemp(name)) throw std::runtime_error("cannot make a temporary folder");
        dir_ = name;
        writeSave(level);
        app::Options o;
        o.headless = !frontEnd;
        o.offscreen = static_cast<bool>(frontEnd);
        o.fps = kFps;
        o.dataDir = dir_.string();
        if (!frontEnd) frontEnd = std::make_unique<app::HeadlessFrontEnd>(kFps);
        session_ = std::make_unique<app::Session>(o, std::move(frontEnd));
        session_->runtime().log.setEchoToStderr(false);
    }
    ~BuiltLevel() {
        session_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    void frame() {
        bot_.beforeFrame(session_->runtime());
        session_->step();
    }
    void warmUp(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * kFps); ++i) frame();
    }
    platform::Runtime& runtime() { return session_->runtime(); }
    app::Session& session() { return *session_; }

  private:
    // Everything the level sells, as a save that has bought it all.
    void writeSave(int level) {
        const std::string file =
            std::string(PULP_RESOURCES_DIR) + "/levels/Level" + std::to_string(level) + ".json";
        std::ifstream in(file);
        const nlohmann::json data =
            nlohmann::json::parse(in).at("objects").at(0).at("components").at(0);
        auto size = [&](const char* list) { return static_cast<int>(data.at(list).size()); };
        platform::RuntimeOptions o;
        o.dataDir = dir_;
        o.echoLog = false;
        platform::Runtime r(o);
        auto& p = r.prefs();
        p.setInt("Level", level);
        p.setInt("firstCoin", 2);
        p.setInt("newGuide", 1);
        for (int t = 0; t < size("tableNeedCoin"); ++t) p.setInt("table" + std::to_string(t), 1);
        p.setInt("buildLevel0", size("bulidNeedCoin"));
        p.setInt("buildLevel1", size("bulidNeedCoin_2"));
        p.setInt("carLevel", size("carNeedCoin"));
        p.setInt("workerLevel", size("workerNeedCoin"));
        p.setInt("waiterLevel", size("waiterNeedCoin"));
        p.setInt("shoeLevel", level > 1 ? 3 : 0);
        p.save();
    }

    std::filesystem::path dir_;
    std::unique_ptr<app::Session> session_;
    autoplay::Bot bot_;
};

}  // namespace benchsupport
