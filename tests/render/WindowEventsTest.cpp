/*
 * Pushes hand-made SDL events into the queue and checks through pollEvents whether the run goes
 * on.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "render/OffscreenScene.h"

namespace rendertest {
namespace {

SDL_Event keyDown(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event windowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    return e;
}

SDL_Event quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

TEST(WindowEvents, ClosingTheWindowQuitOrEscapeEndTheRun) {
    struct Case {
        const char* what;
        SDL_Event event;
        bool keepsGoing;
    };
    // The plain key, the one case that keeps going, comes before the events that end the run.
    const Case cases[] = {
        {"a key", keyDown(SDLK_c), true},
        {"the window's close button", windowEvent(SDL_WINDOWEVENT_CLOSE), false},
        {"quit", quit(), false},
        {"Esc", keyDown(SDLK_ESCAPE), false},
    };
    OffscreenScene s(540, 960);
    SKIP_WITHOUT_OFFSCREEN_CONTEXT(s);
    // Copied by value because SDL_PushEvent takes a non-const pointer and the table is const.
    for (Case c : cases) {
        // SDL returns 1 only for a queued event; 0 means filtered out.
        ASSERT_EQ(SDL_PushEvent(&c.event), 1) << SDL_GetError();
        EXPECT_EQ(s.frontEnd->pollEvents(*s.rt), c.keepsGoing) << c.what;
    }
}

}  // namespace
}  // namespace rendertest
