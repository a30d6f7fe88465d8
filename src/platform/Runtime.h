#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/context/GameContext.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/Audio.h"
#include "platform/services/DelayedCalls.h"
#include "platform/services/Haptics.h"
#include "platform/services/Input.h"
#include "platform/services/Log.h"
#include "platform/services/Paths.h"
#include "platform/services/Random.h"
#include "platform/services/Screenshots.h"
#include "platform/services/Time.h"
#include "platform/tween/Tweens.h"

namespace platform {

struct RuntimeOptions {
    std::filesystem::path resourcesDir = PULP_BUILD_RESOURCES_DIR;
    // The player's folder; empty keeps the preference store in memory (tests).
    std::filesystem::path dataDir;
    std::uint32_t seed = 1;
    int screenWidth = 540;
    int screenHeight = 960;
    bool echoLog = true;
};

// Why the game stands still: the settings panel is open, or the player is away (the window
// lost its focus or was minimised, the page was hidden). Either is enough.
enum class PauseReason : unsigned { Menu = 1, Away = 2 };

// Everything the game runs on, with the frame loop. One runtime is current at a time: the one
// whose frame (or teardown) is running, else the last constructed and still alive. Game code
// and the runtime's own services reach it through rt().
class Runtime {
  public:
    explicit Runtime(const RuntimeOptions& options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool exists();

    // One frame of `dt` seconds of wall time:
    //  1 latch input  2 pending starts  3 fixed steps of 0.02 s of scaled time (at most
    //  `maximumDeltaTime` of catch-up): fixedUpdate, physics and contacts, destroys
    //  4 update  5 due delayed calls  6 tweens  7 lateUpdate, destroys, store commit.
    void frame(double dt);
    void frames(int count, double dt) {
        for (int i = 0; i < count; ++i) frame(dt);
    }
    void setScreenSize(int width, int height) { screen = Screen{width, height}; }
    // While paused, scaled time stands still as with a time scale of 0 (the game's own
    // `timeScale` is left as it is); frames, input and the interface go on. Pausing saves,
    // so a player who never comes back loses nothing.
    void setPaused(PauseReason why, bool on);
    bool paused() const { return pauseReasons_ != 0; }
    bool paused(PauseReason why) const { return (pauseReasons_ & static_cast<unsigned>(why)) != 0; }
    PrefsStore& prefs() { return *prefs_; }
    const PrefsStore& prefs() const { return *prefs_; }

    Log log;
    Paths paths;
    Time time;
    Screen screen;
    Input input;
    Random random;
    Analytics analytics;
    Screenshots screenshots;
    DelayedCalls delayedCalls;

  private:
    std::unique_ptr<PrefsStore> prefs_;

  public:
    Haptics haptics{*prefs_};
    Audio audio{*prefs_, log};
    Tweens tweens;
    Physics physics;
    Resources resources;
    // The game's run-wide state; it outlives the scene, whose last hooks may still read it.
    GameContext context;
    // Last, so it is torn down first, while the services its components use still exist.
    Scene scene;

  private:
    void fixedStep();
    double accumulator_ = 0;
    unsigned pauseReasons_ = 0;
};

inline Runtime& rt() {
    return Runtime::current();
}

}  // namespace platform
