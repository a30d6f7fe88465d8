// The browser build's entry point: the same session as the command line's, driven by the page's
// animation frames, saving into IndexedDB.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include <emscripten.h>

#include "app/Session.h"
#include "app/StateDump.h"
#include "platform/registry/LoadContext.h"
#include "web/PersistentFolder.h"
#include "web/WebFrontEnd.h"

namespace {

// clang-format off
EM_JS(void, pulp_page_started, (), {
    if (Module.pulpStarted) Module.pulpStarted();
});

EM_JS(void, pulp_page_notice, (const char* message), {
    if (Module.pulpNotice) Module.pulpNotice(UTF8ToString(message));
});

EM_JS(void, pulp_page_failed, (const char* message), {
    if (Module.pulpFailed) Module.pulpFailed(UTF8ToString(message));
});
// clang-format on

struct WebGame {
    web::PersistentFolder folder{"/pulpstand"};
    // Made while the folder loads (the font and the shaders take most of the start), until the
    // session takes it.
    std::unique_ptr<web::WebFrontEnd> newFrontEnd;
    web::WebFrontEnd* frontEnd = nullptr;
    std::unique_ptr<app::Session> session;
    std::uint64_t commitsSaved = 0;
    int picturesSaved = 0;
    std::string stateJson;
};

WebGame* g_game = nullptr;

void start(WebGame& g) {
    if (const std::string error = g.folder.loadError(); !error.empty()) {
        std::fprintf(stderr, "error: the browser's storage cannot be read: %s\n", error.c_str());
        pulp_page_notice("This browser keeps no saves here: progress lasts until the page closes.");
    }
    app::Options options;
    options.dataDir = g.folder.path();
    // The boot scene is laid out for the real screen from the start.
    options.width = g.frontEnd->screenWidth();
    options.height = g.frontEnd->screenHeight();
    g.session = std::make_unique<app::Session>(options, std::move(g.newFrontEnd));
    // The boot may have written already: a fresh save file, the sample data files.
    g.folder.save();
    g.commitsSaved = g.session->runtime().prefs().commits();
}

// After each frame whose commit wrote something, or that saved a picture: a closed tab keeps
// everything up to that frame.
void persistChanges(WebGame& g) {
    const std::uint64_t commits = g.session->runtime().prefs().commits();
    const int pictures = g.frontEnd->picturesWritten();
    if (commits == g.commitsSaved && pictures == g.picturesSaved) return;
    g.commitsSaved = commits;
    g.picturesSaved = pictures;
    g.folder.save();
}

void fail(const std::string& message) {
    emscripten_cancel_main_loop();
    std::fprintf(stderr, "error: %s\n", message.c_str());
    pulp_page_failed(message.c_str());
}

void frame() {
    WebGame& g = *g_game;
    try {
        if (!g.frontEnd) {
            g.newFrontEnd = std::make_unique<web::WebFrontEnd>("#canvas");
            g.frontEnd = g.newFrontEnd.get();
        }
        if (!g.session) {
            if (!g.folder.loaded()) return;
            start(g);
        }
        g.session->step();
        persistChanges(g);
        if (g.session->runtime().time.frameCount == 1) pulp_page_started();
    } catch (const platform::LoadError& e) {
        fail(std::string("cannot load the game: ") + e.what());
    } catch (const std::exception& e) {
        fail(e.what());
    }
}

}  // namespace

// The page's test hook: the state dump of --dump-state, as JSON text; empty before the game
// has started. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pulp_state_json() {
    if (!g_game || !g_game->session) return "";
    g_game->stateJson = app::dumpState(g_game->session->runtime()).dump();
    return g_game->stateJson.c_str();
}

int main() {
    static WebGame game;
    g_game = &game;
    // 0 frames a second: the browser's animation frames.
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
