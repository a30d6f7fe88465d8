#include "app/App.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <utility>

#include "app/CommandLine.h"
#include "app/ControlLoop.h"
#include "app/HeadlessFrontEnd.h"
#include "app/LevelCheck.h"
#include "app/LineReader.h"
#include "app/ResourceSearch.h"
#include "app/Session.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/registry/LoadContext.h"

#if PULP_HAS_WINDOW
#include "window/WindowFrontEnd.h"
#endif

namespace app {
namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) {
    g_stop = 1;
}

// Until the game runs, a signal ends the process at once: the start may be waiting on an input
// pipe, which a handler that only sets a flag could never interrupt. A killed start loses
// nothing: the save is only ever changed by whole transactions.
void stopCleanlyOnSignals() {
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(sig, onSignal);
}

std::unique_ptr<platform::FrontEnd> makeFrontEnd(const Options& o) {
    if (o.headless) return std::make_unique<HeadlessFrontEnd>(o.fps);
#if PULP_HAS_WINDOW
    window::WindowOptions w;
    w.width = o.width;
    w.height = o.height;
    w.offscreen = o.offscreen;
    // Offscreen runs and replays keep the headless frame time, so their state matches.
    if (o.offscreen || !o.inputFile.empty() || o.seconds || o.frames)
        w.fixedFrameDelta = 1.0 / o.fps;
    return window::createWindowFrontEnd(w);
#else
    throw std::runtime_error("this build has no window; run with --headless");
#endif
}

int checkLevelFile(const std::string& file, const std::string& resourcesDir) {
    const auto problems = checkLevel(file, resourcesDir);
    for (const LevelProblem& p : problems) std::cout << describe(p, file) << "\n";
    if (problems.empty()) std::cout << file << ": no problems found\n";
    return problems.empty() ? 0 : 1;
}

}  // namespace

int run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = parseCommandLine(args);
    if (auto* err = std::get_if<UsageError>(&parsed)) {
        std::cerr << "pulpstand: " << err->message << "\n\n" << usageText();
        return 2;
    }
    Options options = std::get<Options>(std::move(parsed));
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    if (options.version) {
        std::cout << "pulpstand " << PULP_VERSION << "\n";
        return 0;
    }

    // A closed stderr (`pulpstand ... | head`) must not end the game at its next log line.
    std::signal(SIGPIPE, SIG_IGN);
    std::FILE* answers = nullptr;
    if (options.control && !(answers = claimStandardOutput())) {
        std::cerr << "pulpstand: cannot keep standard output for the control answers\n";
        return 1;
    }
    try {
        // Before any window opens: without its resources the game cannot start at all.
        const std::string marker = std::string(Session::bootScene()) + ".json";
        options.resourcesDir = findResources(resourcePlaces(options.resourcesDir, marker)).string();
        if (!options.checkLevel.empty())
            return checkLevelFile(options.checkLevel, options.resourcesDir);
        Session session(options, makeFrontEnd(options));
        stopCleanlyOnSignals();
        if (answers) {
            LineReader commands(STDIN_FILENO);
            runControl(session, commands, answers, options.offscreen, &g_stop);
        } else {
            session.runToEnd(&g_stop);
        }
        // The last save, at once when nothing is pending: a run that cannot keep its progress
        // must not end as if it had.
        bool ok = session.finish();
        if (!ok)
            std::cerr << "pulpstand: this run's progress is not saved: "
                      << session.runtime().prefs().saveFailure() << "\n";
        if (!options.dumpState.empty()) ok = session.writeDump(options.dumpState) && ok;
        if (!options.screenshot.empty())
            ok = session.frontEnd().saveLastFrame(session.runtime(), options.screenshot) && ok;
        return ok && !session.botGaveUp() ? 0 : 1;
    } catch (const platform::PrefsError& e) {
        std::cerr << "pulpstand: " << e.what() << "\n";
        return 1;
    } catch (const InputScriptError& e) {
        std::cerr << "pulpstand: " << e.what() << "\n\n" << usageText();
        return 2;
    } catch (const platform::LoadError& e) {
        std::cerr << "pulpstand: cannot load the game: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "pulpstand: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace app
