#pragma once

#include <string>

#include "autoplay/View.h"

namespace autoplay {

// How the bot spends. Careful walks around the zones it is not buying and saves for the
// cheapest purchase; careless plays like a person new to the game: it stands on every zone it
// walks over until the zone stops taking coins, and buys the nearest zone it can pay for.
enum class Style { Careful, Careless };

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
// The careless choice: the nearest zone on offer that the wallet pays for, or null.
const ZoneSeen* nearestAffordable(const View& v);

// A tray is nearly empty while ripe fruit for it hangs on a tree.
bool trayRunningLow(const View& v);

// The next thing to do, from what the player sees. `banned` is a target to leave alone (one
// the bot could not reach a moment ago).
Task choose(const View& v, platform::ObjectId banned = {}, Style style = Style::Careful);

// The place a task walks to, in this frame's view; null once it is gone.
const Place* placeOf(const View& v, const Task& t);

std::string purchaseName(const ZoneSeen& z);

}  // namespace autoplay
