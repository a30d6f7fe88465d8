/*
 * Feeds hand-built SDL events through SDL's own queue and checks what one pollEvents call makes of
 * them: whether the run goes on, whether a held pointer is let go, and whether the game is paused
 * as away. Small builders fill in zeroed events, and each test opens its own offscreen scene,
 * skipping itself where no context can be made. The pointer test also latches the input after each
 * poll, before it reads the held and released states.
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

SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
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
    const Case cases[] = {
        {"a key", keyDown(SDLK_c), true},
        {"the window's close button", windowEvent(SDL_WINDOWEVENT_CLOSE), false},
        {"quit", quit(), false},
        {"Esc", keyDown(SDLK_ESCAPE), false},
    };
    OffscreenScene s(540, 960);
    SKIP_WITHOUT_OFFSCREEN_CONTEXT(s);
    // Each case is copied because SDL_PushEvent takes a pointer to a non-const event.
    for (Case c : cases) {
        ASSERT_EQ(SDL_PushEvent(&c.event), 1) << SDL_GetError();
        EXPECT_EQ(s.frontEnd->pollEvents(*s.rt), c.keepsGoing) << c.what;
    }
}

// A press whose release went to another window must not leave the character walking.
TEST(WindowEvents, LosingFocusReleasesAHeldPointerOnce) {
    OffscreenScene s(540, 960);
    SKIP_WITHOUT_OFFSCREEN_CONTEXT(s);
    platform::Input& input = s.rt->input;
    auto deliver = [&](SDL_Event e) {
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        s.frontEnd->pollEvents(*s.rt);
        input.latch();
    };
    deliver(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    ASSERT_TRUE(input.pointerHeld());
    deliver(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_TRUE(input.pointerReleased());
    // The release keeps the place of the press, with y counted from the bottom: 200 below the top
    // of a 960 high screen is 760.
    EXPECT_EQ(input.pointerPosition(), glm::vec2(100, 760));
    deliver(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(input.pointerReleased()) << "nothing was held the second time";
}

// Whatever order the events come in, the game stands still while the window is out of sight
// or out of focus, and only then.
TEST(WindowEvents, LosingFocusOrMinimisingPausesUntilTheWindowIsBack) {
    OffscreenScene s(540, 960);
    SKIP_WITHOUT_OFFSCREEN_CONTEXT(s);
    struct Step {
        Uint8 event;
        bool paused;
    };
    // Two causes can hold at once: after MINIMIZED and FOCUS_LOST, RESTORED ends only the first,
    // so the pause lasts until FOCUS_GAINED. A change of size alone pauses nothing.
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, true},    {SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {SDL_WINDOWEVENT_MINIMIZED, true},     {SDL_WINDOWEVENT_FOCUS_LOST, true},
        {SDL_WINDOWEVENT_RESTORED, true},      {SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {SDL_WINDOWEVENT_SIZE_CHANGED, false},
    };
    for (const Step& step : steps) {
        SDL_Event e = windowEvent(step.event);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        s.frontEnd->pollEvents(*s.rt);
        EXPECT_EQ(s.rt->paused(platform::PauseReason::Away), step.paused)
            << "after window event " << int(step.event);
    }
}

}  // namespace
}  // namespace rendertest
