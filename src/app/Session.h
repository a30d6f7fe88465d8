#pragma once

#include <csignal>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "autoplay/Bot.h"
#include "platform/FrontEnd.h"
#include "platform/Runtime.h"

namespace app {

// One run of the game: the runtime with the boot scene loaded, driven frame by frame by a
// front end, with optional replayed input. The command line and the end-to-end tests share it.
class Session {
  public:
    // Throws platform::PrefsError (data folder), platform::LoadError (boot scene) or
    // InputScriptError (input file).
    Session(const Options& options, std::unique_ptr<platform::FrontEnd> frontEnd);
    ~Session();

    // One frame: input, the runtime's frame, drawing. False when the front end asks to stop.
    bool step();
    // Frames until the limit of the options, the front end or `stop` (set by a signal handler)
    // says stop; then finish().
    void runToEnd(const volatile std::sig_atomic_t* stop = nullptr);
    // The end of the run: the coins still flying to the wallet are paid, then the store is
    // committed. True when everything is in the file.
    bool finish();
    // Writes the dump of --dump-state (text that is not UTF-8 comes out as U+FFFD); false with
    // a log line when it cannot.
    bool writeDump(const std::string& path);
    // A bot run that was to end once the bot opened the next level and did not in time.
    bool botGaveUp() const { return botGaveUp_; }

    platform::Runtime& runtime() { return *runtime_; }
    platform::FrontEnd& frontEnd() { return *frontEnd_; }
    // The bot of --autoplay; null without it.
    autoplay::Bot* bot() { return bot_ ? &*bot_ : nullptr; }

    static const char* bootScene() { return "scenes/Main"; }

  private:
    bool limitReached();

    Options options_;
    std::unique_ptr<platform::Runtime> runtime_;
    std::unique_ptr<platform::FrontEnd> frontEnd_;
    std::optional<InputReplay> replay_;
    std::optional<autoplay::Bot> bot_;
    bool botGaveUp_ = false;
    double elapsed_ = 0;
    long long frames_ = 0;
    bool replayReported_ = false;
};

}  // namespace app
