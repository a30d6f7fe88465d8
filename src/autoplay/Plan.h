#pragma once

#include <string>

#include "autoplay/View.h"

namespace autoplay {

// What the bot is about, most urgent first: the order in which `choose` tries them.
enum class Job { StartCoins, Buy, Deliver, Fetch, Serve, Collect, Pick, Discard, Wait, None };

struct Task {
    Job job = Job::None;
    platform::ObjectId target{};
    int kind = 0;  // the fruit or juice kind a production job is about
};

// The purchase the bot saves for: every upgrade on offer that costs no more than what the
// next level still costs, cheapest first, then the next level. Null when nothing is on offer.
const ZoneSeen* nextPurchase(const View& v);

// A tray is nearly empty while ripe fruit for it hangs on a tree.
bool trayRunningLow(const View& v);

// The next thing to do, from what the player sees. `banned` is a target to leave alone (one
// the bot could not reach a moment ago).
Task choose(const View& v, platform::ObjectId banned = {});

// The place a task walks to, in this frame's view; null once it is gone.
const Place* placeOf(const View& v, const Task& t);

std::string purchaseName(const ZoneSeen& z);

}  // namespace autoplay
