/*
 * Drives a headless game session with a bot, one frame per step, and tests that closing and
 * reopening it changes nothing. The session, bot and economy check are built anew at each opening,
 * while the time played, the purchases and the first fault carry on across them. For the
 * comparison, the level and the save are each flattened into a map of text, with key prefixes that
 * keep the two sets apart, so that they merge into one map before and one after the restart.
 */
#include "autoplay/BotGame.h"

#include <type_traits>
#include <variant>

#include "app/HeadlessFrontEnd.h"
#include "customers/StartCoin.h"
#include "customers/TableNeed.h"
#include "platform/Runtime.h"
#include "production/PutDowm.h"
#include "production/SpawnFin.h"
#include "production/SpawnOri.h"
#include "shared/PrefKeys.h"
#include "shell/M_Level.h"
#include "shell/M_Main.h"
#include "support/BuiltSave.h"
#include "zones/TriggerCheck.h"

namespace autoplay_test {
namespace {

// Long enough for what a start does a moment later (the price labels, groups hidden 0.1 s on).
constexpr int kSettleFrames = 25;

app::Options options(const std::filesystem::path& dir) {
    app::Options o;
    o.headless = true;
    o.fps = BotGame::kFps;
    o.dataDir = dir.string();
    return o;
}

bool showsState(const platform::GameObject& o) {
    for (const auto& c : o.components()) {
        const platform::Component* p = c.get();
        if (dynamic_cast<const zones::TriggerCheck*>(p) ||
            dynamic_cast<const customers::TableNeed*>(p) ||
            dynamic_cast<const production::SpawnFin*>(p) ||
            dynamic_cast<const production::PutDowm*>(p) ||
            dynamic_cast<const production::SpawnOri*>(p))
            return true;
    }
    return false;
}

// Walks the tree from the level's root at depth 0, so the root and its direct children are
// recorded whatever they carry, and deeper objects only when showsState() picks them. The object's
// path is the key.
void describeLevel(const platform::GameObject& o, int depth,
                   std::map<std::string, std::string>& out) {
    // An emptied coin pile stays where it was, one picked up before the start is not shown.
    if (o.getComponent<customers::StartCoin>()) return;
    // The level's groups and everything a purchase shows or hides.
    if (depth <= 1 || showsState(o))
        out["active " + o.path()] = o.activeInHierarchy() ? "on" : "off";
    // Only a zone on show gets this entry, so one that appears or goes also turns up as a missing
    // key in the comparison. With 30 needed and 12 received the value is "18".
    if (auto* z = o.getComponent<zones::TriggerCheck>(); z && o.activeInHierarchy())
        out["asks " + o.path()] = std::to_string(z->needCount - z->getCount);
    for (const auto& child : o.children()) describeLevel(*child, depth + 1, out);
}

// Strings get quotes so that the text "1" and the number 1 stay different in the comparison.
std::string text(const platform::PrefValue& value) {
    return std::visit(
        [](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                return "\"" + v + "\"";
            else
                return std::to_string(v);
        },
        value);
}

}  // namespace

std::map<std::string, std::string> levelState() {
    std::map<std::string, std::string> out;
    if (shell::M_Level* l = shell::M_Main::level.get())
        if (platform::GameObject* level = l->insLevel.get()) describeLevel(*level, 0, out);
    return out;
}

std::map<std::string, std::string> savedState(const platform::PrefsStore& prefs) {
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : prefs.entries())
        // The play clock runs on through the frames a restart waits: not a change of the save.
        if (key != shared::keys::levelSeconds.key()) out["saved " + key] = text(value);
    return out;
}

BotGame::BotGame(std::filesystem::path dir, int level, autoplay::Style style)
    : dir_(std::move(dir)), style_(style) {
    // The save has to be on disk before open(), because the session starts from this folder.
    testsupport::writeSave(dir_, {{"Level", level}});
    open();
}

BotGame::~BotGame() = default;

void BotGame::open() {
    // The right-hand side is built before the assignment destroys an old session, so restart()
    // resets session_ first; otherwise two sessions would be open on one folder.
    session_ = std::make_unique<app::Session>(options(dir_),
                                              std::make_unique<app::HeadlessFrontEnd>(kFps));
    session_->runtime().log.setEchoToStderr(false);
    bot_ = std::make_unique<autoplay::Bot>(style_);
    economy_ = std::make_unique<EconomyCheck>();
    purchasesTaken_ = 0;
}

// Copies purchases not yet taken and moves their times from the session's clock to played_. With
// 130 s played, a session clock of 10 and a purchase at 8, its age is 2 and it is stored at 128.
// It needs the live session and bot, so it runs before either is replaced.
void BotGame::collectPurchases() {
    const auto& bought = bot_->purchases();
    for (; purchasesTaken_ < bought.size(); ++purchasesTaken_) {
        autoplay::Purchase p = bought[purchasesTaken_];
        p.time = played_ - (runtime().time.time - p.time);
        purchases_.push_back(p);
    }
}

void BotGame::step() {
    bot_->beforeFrame(runtime());
    session_->step();
    played_ += 1.0 / kFps;
    collectPurchases();
    // Only the first fault is kept: once one is set, the economy is no longer checked, even after
    // a restart.
    if (fault_.empty()) {
        const std::string f = economy_->afterFrame(runtime());
        if (!f.empty()) fault_ = "at " + std::to_string(played_) + " s: " + f;
    }
}

std::string BotGame::restart() {
    collectPurchases();
    // Must be read while the session lives, since the level is taken from its running objects.
    auto before = levelState();
    // Closing the game commits the save; coins still flying to the player land in it then.
    session_.reset();
    {
        platform::Log quiet;
        quiet.setEchoToStderr(false);
        const auto saved = savedState(*platform::PrefsStore::openFolder(dir_, quiet));
        before.insert(saved.begin(), saved.end());
    }
    open();
    for (int i = 0; i < kSettleFrames; ++i) {
        session_->step();
        played_ += 1.0 / kFps;
    }
    auto after = levelState();
    const auto saved = savedState(runtime().prefs());
    after.insert(saved.begin(), saved.end());
    std::string diff;
    for (const auto& [key, value] : before) {
        auto it = after.find(key);
        const std::string now = it == after.end() ? "(missing)" : it->second;
        if (now != value) diff += key + ": " + value + " -> " + now + "\n";
    }
    // The first loop catches changed and lost keys; this one adds those that exist only after the
    // restart.
    for (const auto& [key, value] : after)
        if (!before.count(key)) diff += key + ": (missing) -> " + value + "\n";
    return diff;
}

}  // namespace autoplay_test
