/*
 * Carries one run from start-up to the final save: the constructor builds the runtime and the boot
 * scene, step() plays a frame, and finish() stores the result. Scripted input and the bot queue
 * their events into the runtime's input before each frame, so the game sees them the way it sees
 * polled ones. The time and frame totals kept here decide, together with the options, when
 * runToEnd() stops.
 */
#include "app/Session.h"

#include <fstream>

#include "app/LevelCheck.h"
#include "app/Registration.h"
#include "app/StateDump.h"
#include "customers/CoinFly.h"
#include "shell/UI_Manager.h"

namespace app {
namespace {

// A headless bot run with no limit of its own ends when the level is finished, or here.
constexpr double kBotPatience = 2 * 60 * 60;

platform::RuntimeOptions runtimeOptions(const Options& o) {
    platform::RuntimeOptions r;
    r.dataDir = o.dataDir.empty() ? platform::Paths::defaultPersistentDataPath()
                                  : std::filesystem::path(o.dataDir);
    // An empty resourcesDir leaves the default that RuntimeOptions comes with.
    if (!o.resourcesDir.empty()) r.resourcesDir = o.resourcesDir;
    r.seed = o.seed;
    r.echoLog = o.echoLog;
    r.screenWidth = o.width;
    r.screenHeight = o.height;
    return r;
}

}  // namespace

Session::Session(const Options& options, std::unique_ptr<platform::FrontEnd> frontEnd)
    : options_(options), frontEnd_(std::move(frontEnd)) {
    // A bad script throws here, before the runtime opens the data folder.
    if (!options_.inputFile.empty()) replay_.emplace(readInputScript(options_.inputFile));
    if (options_.autoplay)
        bot_.emplace(options_.careless ? autoplay::Style::Careless : autoplay::Style::Careful);
    registerAllComponents();
    runtime_ = std::make_unique<platform::Runtime>(runtimeOptions(options_));
    runtime_->log.info("PulpStand " PULP_VERSION " started; saving to " +
                       runtime_->paths.persistentDataPath.string() + "; resources from " +
                       runtime_->paths.dataPath.string());
    platform::Log& log = runtime_->log;
    // Set before the boot scene is loaded below, so that its file goes through the level check
    // too.
    runtime_->resources.setInspector([&log](const std::string& file, const nlohmann::json& document,
                                            const platform::GameObject& root,
                                            const platform::SceneLoader::Locations& locations) {
        logLevelProblems(log, file, document, root, locations);
    });
    // The whole boot scene is built before any of it joins the scene: a broken file leaves
    // nothing behind.
    auto roots = runtime_->resources.loadObjects(bootScene());
    for (auto& r : roots) runtime_->scene.adopt(std::move(r));
}

Session::~Session() = default;

bool Session::limitReached() {
    // A frame limit wins over one in seconds, and with either set the bot's own ending below is
    // not reached.
    if (options_.frames) return frames_ >= *options_.frames;
    // The tolerance keeps --seconds 1 at --fps 60 at exactly 60 frames despite rounding.
    if (options_.seconds) return elapsed_ + 1e-9 >= *options_.seconds;
    if (bot_ && (options_.headless || options_.offscreen)) {
        // The bot counts a level as soon as it queues the tap, while the end screen is still up,
        // so the run also waits for InUI to clear.
        if (bot_->levelsOpened() > 0 && !shell::UI_Manager::InUI) return true;
        if (elapsed_ >= kBotPatience) {
            runtime_->log.error("autoplay: the level is not finished after " +
                                std::to_string(static_cast<int>(kBotPatience)) + " s; giving up");
            botGaveUp_ = true;
            return true;
        }
    }
    return false;
}

bool Session::step() {
    platform::Runtime& rt = *runtime_;
    if (!frontEnd_->pollEvents(rt)) return false;
    // elapsed_ does not yet include this frame: the first frame queues what is due at 0. Both
    // input sources must come before rt.frame(), or their events would arrive a frame late.
    if (replay_) replay_->queueDue(elapsed_, rt.screen, rt.input);
    if (bot_) bot_->beforeFrame(rt);
    const double dt = frontEnd_->frameDelta();
    rt.frame(dt);
    frontEnd_->present(rt);
    if (replay_ && replay_->finished() && !replayReported_) {
        rt.log.info("input replay finished at frame " + std::to_string(rt.time.frameCount));
        replayReported_ = true;
    }
    elapsed_ += dt;
    ++frames_;
    return true;
}

void Session::runToEnd(const volatile std::sig_atomic_t* stop) {
    while (!limitReached()) {
        // The flag is read between frames, so a signal lets the current frame complete and
        // finish() still saves.
        if (stop && *stop) break;
        if (!step()) break;
    }
    finish();
}

bool Session::finish() {
    customers::CoinFlight::PayAll(runtime_->scene);
    return runtime_->prefs().save();
}

bool Session::writeDump(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Replacing bad UTF-8 (a saved string is the game's, not ours) keeps the dump writable.
    if (out)
        out << dumpState(*runtime_).dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
            << "\n";
    if (!out) {
        runtime_->log.error("cannot write the state dump to " + path);
        return false;
    }
    return true;
}

}  // namespace app
