#pragma once

#include <memory>
#include <string>

#include "app/Session.h"
#include "render/OffscreenScene.h"
#include "support/TempFolder.h"

namespace rendertest {

// The whole game from a fresh data folder, drawn by an offscreen front end at 540 x 960; no
// session when this machine cannot make an offscreen OpenGL ES 3.0 context (`unavailable`
// says why).
struct OffscreenGame {
    testsupport::TempFolder dir;
    std::unique_ptr<app::Session> session;
    std::string unavailable;

    OffscreenGame() {
        app::Options options;
        options.offscreen = true;
        options.dataDir = dir.file("data");
        if (auto frontEnd = offscreenFrontEnd(540, 960, 1.0 / 60, unavailable))
            session = std::make_unique<app::Session>(options, std::move(frontEnd));
    }
};

#define SKIP_WITHOUT_OFFSCREEN_GAME(game) \
    if (!(game).session)                  \
    GTEST_SKIP() << "no offscreen OpenGL ES 3.0 context here: " << (game).unavailable

}  // namespace rendertest
