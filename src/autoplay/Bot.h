#pragma once

#include <vector>

#include "autoplay/Finger.h"
#include "autoplay/NavGrid.h"
#include "autoplay/Plan.h"
#include "autoplay/PurchaseWatch.h"

namespace platform {
class Runtime;
}

namespace autoplay {

// Plays the game like a person holding the phone: it looks at the screen (View), decides what
// to do next (Plan), walks there around the machines (NavGrid) with one finger on the floating
// joystick (Finger), stands still where a station or a zone does its work, and taps the end
// screen's button. It never presses a key and never touches the game's state.
class Bot {
  public:
    explicit Bot(Style style = Style::Careful) : style_(style) {}

    // Call before each frame: looks at the game as the last frame left it and queues this
    // frame's pointer events.
    void beforeFrame(platform::Runtime& rt);

    const std::vector<Purchase>& purchases() const { return purchases_; }
    // The end screen's button presses so far.
    int levelsOpened() const { return levelsOpened_; }

  private:
    void endScreen(platform::Runtime& rt, const View& v);
    void follow(platform::Runtime& rt, const View& v);
    bool finished(const View& v);
    void setTask(const View& v, const Task& t);
    // Leaves the errand and its target alone for a while: the target cannot be reached now.
    void giveUp(platform::Runtime& rt, const View& v);
    void walkTo(platform::Runtime& rt, const View& v, const Place& p);
    std::vector<platform::WorldShape> avoided(const View& v) const;
    // Careless: true while the hand stands on a zone that may still take coins.
    bool standOnZone(const View& v);

    Style style_;

    Eyes eyes_;
    View view_;  // this frame's, kept to reuse its lists
    Finger finger_;
    NavGrid grid_;
    platform::ObjectId gridLevel_{};
    std::uint64_t gridStamp_ = 0;
    long long frame_ = 0;
    PurchaseWatch watch_;
    std::vector<Purchase> purchases_;
    int level_ = 0;
    int levelsOpened_ = 0;

    Task task_;
    double taskSince_ = 0;
    double arrivedAt_ = -1;  // when the hand first reached the target, -1 before
    double lastProgress_ = 0;
    int progressMark_ = 0;
    double lastChoice_ = 0;
    platform::ObjectId banned_{};
    double bannedUntil_ = 0;

    glm::vec2 stallFrom_{0.f};
    double stallSince_ = 0;
    int stalls_ = 0;

    std::vector<glm::vec2> path_;
    platform::ObjectId pathTarget_{};
    double pathAt_ = -1;

    double endScreenSince_ = -1;

    platform::ObjectId standingOn_{};
    platform::ObjectId doneWith_{};  // stood on until it took nothing; left alone until left
    int standWallet_ = 0;
    double standWalletAt_ = 0;
};

}  // namespace autoplay
