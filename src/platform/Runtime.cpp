#include "platform/Runtime.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "platform/Validation.h"
#include "platform/ui/Canvas.h"

namespace platform {
namespace {

// The runtime game code reaches through rt(): the one whose frame is running, else the last
// one made that is still alive. Every service goes through it, so with two runtimes alive a
// component of one never lands in the other's timers or tweens.
Runtime* g_current = nullptr;

std::vector<Runtime*>& alive() {
    static std::vector<Runtime*> runtimes;
    return runtimes;
}

std::unique_ptr<PrefsStore> openPrefs(const RuntimeOptions& o, Log& log) {
    if (o.dataDir.empty()) return PrefsStore::openInMemory();
    return PrefsStore::openFolder(o.dataDir, log);
}

Log& configured(Log& log, bool echo) {
    log.setEchoToStderr(echo);
    return log;
}

}  // namespace

Runtime::Runtime(const RuntimeOptions& options)
    : paths{options.resourcesDir, options.dataDir, "PulpStand"},
      screen{options.screenWidth, options.screenHeight},
      random(options.seed),
      prefs_(openPrefs(options, configured(log, options.echoLog))),
      resources(options.resourcesDir) {
    alive().push_back(this);
    g_current = this;
}

Runtime::~Runtime() {
    // The scene's last hooks (onDisable, onDestroy) run against this runtime's services.
    Runtime* outer = g_current;
    g_current = this;
    scene.clear();
    prefs_->save();
    std::erase(alive(), this);
    g_current = outer != this ? outer : alive().empty() ? nullptr : alive().back();
}

Runtime& Runtime::current() {
    assert(g_current && "no runtime is running");
    return *g_current;
}

bool Runtime::exists() {
    return g_current != nullptr;
}

void Runtime::frame(double dt) {
    Runtime* outer = g_current;
    g_current = this;
    time.unscaledDeltaTime = dt;
    time.unscaledTime += dt;
    const double scale = paused() ? 0.0 : time.timeScale;
    time.deltaTime = std::min(dt, time.maximumDeltaTime) * scale;
    time.time += time.deltaTime;
    ++time.frameCount;
    scene.setClock(time.time);
    delayedCalls.setClock(time.time);

    input.latch();
    if (input.pointerWentDown())
        input.setPressOnButton(Canvas::anyButtonAt(scene, input.pointerPosition()));
    scene.runPendingStarts();

    accumulator_ += time.deltaTime;
    const double step = time.fixedDeltaTime;
    // The epsilon keeps 60 frames of 1/60 s at exactly 50 steps despite rounding.
    while (step > 0 && accumulator_ + 1e-9 >= step) {
        accumulator_ -= step;
        fixedStep();
    }

    scene.updatePass();
    // A stopped clock holds delayed calls and tweens, even ones due at once.
    if (scale > 0) {
        delayedCalls.update(time.time);
        tweens.update(time.deltaTime);
        if constexpr (kValidate) tweens.validate();
    }
    scene.lateUpdatePass();
    scene.processDelayedDestroys(time.time);
    scene.processDestroys();
    prefs_->commitFrame();
    g_current = outer;
}

void Runtime::setPaused(PauseReason why, bool on) {
    const bool was = paused();
    const unsigned bit = static_cast<unsigned>(why);
    pauseReasons_ = on ? pauseReasons_ | bit : pauseReasons_ & ~bit;
    if (paused() && !was) prefs_->save();
}

void Runtime::fixedStep() {
    const double frameDelta = time.deltaTime;
    time.inFixedStep = true;
    time.deltaTime = time.fixedDeltaTime;
    time.fixedTime += time.fixedDeltaTime;
    ++time.fixedStepCount;
    scene.fixedUpdatePass();
    physics.step(scene, time.fixedDeltaTime);
    scene.processDestroys();
    time.inFixedStep = false;
    time.deltaTime = frameDelta;
}

}  // namespace platform
