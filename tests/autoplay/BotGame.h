#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Session.h"
#include "autoplay/Bot.h"
#include "autoplay/EconomyCheck.h"

namespace autoplay_test {

// The game as `pulpstand --headless --autoplay` plays it, on a save in a folder, with the
// economy checked after every frame. The game can be closed and started again on its save
// at any moment, as a player would, and must come back as it was left.
class BotGame {
  public:
    // 25 frames a second: two physics ticks a frame, half the frame passes of a phone's 50.
    static constexpr double kFps = 25;

    // A fresh save set to `level` in `dir`, played in `style`.
    BotGame(std::filesystem::path dir, int level, autoplay::Style style = autoplay::Style::Careful);
    ~BotGame();

    // One frame: the bot looks and moves its finger, the game runs, the economy is checked.
    void step();
    // Saves, closes the game and starts it again on the save, then lets it settle for half a
    // second without the bot. "" when the game came back as it was left, else what differs.
    std::string restart();

    platform::Runtime& runtime() { return session_->runtime(); }
    autoplay::Bot& bot() { return *bot_; }
    // Simulated seconds played, across restarts.
    double played() const { return played_; }
    // The first economy fault, or "".
    const std::string& fault() const { return fault_; }
    // Every purchase so far, across restarts.
    const std::vector<autoplay::Purchase>& purchases() const { return purchases_; }

  private:
    void open();
    void collectPurchases();

    std::filesystem::path dir_;
    autoplay::Style style_;
    std::unique_ptr<app::Session> session_;
    std::unique_ptr<autoplay::Bot> bot_;
    std::unique_ptr<EconomyCheck> economy_;
    std::vector<autoplay::Purchase> purchases_;
    std::size_t purchasesTaken_ = 0;
    double played_ = 0;
    std::string fault_;
};

// What must survive a restart: every saved key, and what the level shows of it (which
// stations, groups and zones are there, what each zone still asks for).
std::map<std::string, std::string> savedState(const platform::PrefsStore& prefs);
std::map<std::string, std::string> levelState();

}  // namespace autoplay_test
