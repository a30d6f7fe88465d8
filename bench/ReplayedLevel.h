#pragma once

// A built level (BuiltLevel.h) replaying what the bot did in it, so that a benchmark of its
// frames measures the game and not the bot's thinking. The bot first plays the level once for
// the whole length, in a session of its own, and its pointer events are kept frame by frame;
// the game is deterministic, so the replay plays the same game. The recording stops when the
// bot buys the exit: replayed to its end, the level restarts from the built save and replays
// the warm-up again (restart() is the caller's to time or not), so the level never changes.
// Each replay that reaches the end must leave the save as the recorded run left it.

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "BuiltLevel.h"
#include "app/StateDump.h"
#include "autoplay/PurchaseWatch.h"

namespace benchsupport {

class ReplayedLevel {
  public:
    // `resourcesDir` empty: the game's own resources.
    ReplayedLevel(int level, double warmSeconds, double playSeconds,
                  std::filesystem::path resourcesDir = {})
        : levelNumber_(level),
          resourcesDir_(std::move(resourcesDir)),
          warmFrames_(static_cast<std::size_t>(warmSeconds * BuiltLevel::kFps)) {
        BuiltLevel played(level, nullptr, resourcesDir_);
        const auto frames =
            static_cast<std::size_t>((warmSeconds + playSeconds) * BuiltLevel::kFps);
        for (std::size_t i = 0; i < frames; ++i) {
            played.bot().beforeFrame(played.runtime());
            recording_.push_back(played.runtime().input.queued());
            played.session().step();
            const auto& bought = played.bot().purchases();
            if (!bought.empty() && bought.back().kind == autoplay::ZoneKind::NextLevel) break;
        }
        if (recording_.size() <= warmFrames_ + 1)
            throw std::runtime_error("the bot bought the exit before the warm-up ended");
        recordedEnd_ = app::dumpPrefs(played.runtime());
        restart();
    }

    // The next recorded frame; at the end of the recording, call restart() first.
    void frame() { level_->frame(recording_[next_++]); }
    bool atEnd() const { return next_ == recording_.size(); }
    // Checks, at the end of each replay, that it reached the save the bot's own run reached.
    void restart() {
        if (level_ && atEnd() && app::dumpPrefs(level_->runtime()) != recordedEnd_)
            throw std::runtime_error("the replay went another way than the recorded run");
        level_.reset();
        level_ = std::make_unique<BuiltLevel>(levelNumber_, nullptr, resourcesDir_);
        for (next_ = 0; next_ < warmFrames_; ++next_) level_->frame(recording_[next_]);
        ++restarts_;
    }

    platform::Runtime& runtime() { return level_->runtime(); }
    std::size_t recordedFrames() const { return recording_.size(); }
    int restarts() const { return restarts_ - 1; }

  private:
    int levelNumber_;
    std::filesystem::path resourcesDir_;
    std::unique_ptr<BuiltLevel> level_;
    std::size_t warmFrames_;
    std::vector<std::vector<platform::InputEvent>> recording_;
    nlohmann::json recordedEnd_;
    std::size_t next_ = 0;
    int restarts_ = 0;
};

}  // namespace benchsupport
