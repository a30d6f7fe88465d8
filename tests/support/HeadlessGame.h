/*
 * Starts a game session on a temporary save, then lets a test step it frame by frame and look up
 * scene objects by path.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/HeadlessFrontEnd.h"
#include "app/Session.h"
#include "platform/Runtime.h"
#include "support/BuiltSave.h"
#include "support/TempFolder.h"

namespace testsupport {

// The whole game, headless, from a save holding `keys`, at `width` x `height`.
struct HeadlessGame {
    // Declared before session, so it is destroyed after it and outlasts the game that uses the
    // folder.
    testsupport::TempFolder dir;
    std::unique_ptr<app::Session> session;

    explicit HeadlessGame(const std::vector<std::pair<std::string, int>>& keys, int width = 540,
                          int height = 960) {
        // Written before the session is created on the same folder.
        testsupport::writeSave(dir.path(), keys);
        app::Options o;
        o.headless = true;
        o.fps = 25;
        o.width = width;
        o.height = height;
        o.dataDir = dir.path().string();
        session = std::make_unique<app::Session>(o, std::make_unique<app::HeadlessFrontEnd>(25));
        session->runtime().log.setEchoToStderr(false);
    }
    platform::Runtime& r() { return session->runtime(); }
    void seconds(double s) {
        // 25 steps a second, matching the fps set above; the fraction is dropped, so 0.5 s gives
        // 12 steps.
        for (int i = 0; i < static_cast<int>(s * 25); ++i) session->step();
    }
    platform::GameObject& at(const std::string& path) {
        platform::GameObject* o = r().scene.find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // A missing path throws in at() rather than reading as hidden.
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
};

}  // namespace testsupport
