#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessFrontEnd.h"
#include "app/Session.h"
#include "autoplay/View.h"
#include "platform/Runtime.h"
#include "player/PlayerMove.h"
#include "support/BuiltSave.h"
#include "support/TempFolder.h"

namespace autoplay_test {
namespace {

constexpr double kFps = 50;
// A zone that has taken nothing for this long has stopped: longer than its rest after a
// purchase and its first tick's wait together.
constexpr double kStopped = 2.5;
constexpr double kLongestStand = 60;
// Where nothing is sold: the entrance, where customers come in.
const glm::vec3 kAside{0.f, 0.f, -5.f};

// A fresh level that a player spends on by standing on one place after another, as long as
// each keeps taking coins. Places are named by their object's path, so that the same order can
// be played again on another fresh save.
class Spender {
  public:
    Spender(const testsupport::TempFolder& dir, int level) {
        testsupport::writeSave(dir.path(), {{"Level", level}});
        app::Options o;
        o.headless = true;
        o.fps = kFps;
        o.dataDir = dir.path().string();
        session_ = std::make_unique<app::Session>(o, std::make_unique<app::HeadlessFrontEnd>(kFps));
        session_->runtime().log.setEchoToStderr(false);
        run(1.0);
    }

    const autoplay::View& view() const { return view_; }

    // The object at `path` under the level, or null.
    const platform::GameObject* find(const std::string& path) const {
        const auto* level = platform::ObjectTable::findAs<platform::GameObject>(view_.levelObject);
        if (!level) return nullptr;
        const platform::GameObject* found = nullptr;
        visit(*level, [&](const platform::GameObject& o) {
            if (!found && o.path() == path) found = &o;
        });
        return found;
    }

    // Stands on the place at `path` until the wallet stops changing, then steps aside.
    void standOn(const std::string& path) {
        const platform::GameObject* o = find(path);
        if (!o) return;
        teleport(o->transform().position());
        int wallet = view_.wallet;
        double still = 0;
        for (double t = 0; t < kLongestStand && still < kStopped; t += 1.0 / kFps) {
            run(1.0 / kFps);
            still = view_.wallet == wallet ? still + 1.0 / kFps : 0;
            wallet = view_.wallet;
        }
        teleport(kAside);
        run(0.5);
    }

    // The level can earn a coin: a juicer makes juice and a table orders it.
    bool canEarn() const { return !view_.juicers.empty() && !view_.tables.empty(); }
    // Something is still on sale, so that what is earned can be spent (the exit at least).
    bool sellsMore() const {
        for (const autoplay::ZoneSeen& z : view_.zones)
            if (z.price > 0) return true;
        return false;
    }

  private:
    template <class Fn>
    static void visit(const platform::GameObject& o, Fn&& fn) {
        fn(o);
        for (const auto& child : o.children()) visit(*child, fn);
    }

    void teleport(const glm::vec3& at) {
        if (player::PlayerMove* p = player::PlayerMove::playerMove.get())
            p->transform().setPosition({at.x, 0.f, at.z});
    }

    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / kFps) session_->step();
        view_ = eyes_.look(session_->runtime());
    }

    std::unique_ptr<app::Session> session_;
    autoplay::Eyes eyes_;
    autoplay::View view_;
};

std::string pathOf(platform::ObjectId id) {
    const auto* o = platform::ObjectTable::findAs<platform::GameObject>(id);
    return o ? o->path() : "";
}

// Plays `order` on a fresh save and then tries every zone on offer next, until the level can
// earn. Records in `deadEnds` every order after which the wallet is empty and nothing earns.
void explore(int level, const std::vector<std::string>& order, std::vector<std::string>& deadEnds,
             int& orders) {
    std::vector<std::string> next;
    {
        // One game at a time: the game's shared instances belong to the last one started.
        testsupport::TempFolder dir;
        Spender s(dir, level);
        for (const std::string& place : order) s.standOn(place);
        ++orders;
        if (s.canEarn() && s.sellsMore()) return;
        if (s.canEarn()) {
            std::string line = "Level" + std::to_string(level) + ":";
            for (const std::string& p : order) line += " " + p;
            deadEnds.push_back(line + " -> earns, but nothing is on sale");
            return;
        }
        for (const autoplay::ZoneSeen& z : s.view().zones)
            if (z.price > 0 && s.view().wallet > 0) next.push_back(pathOf(z.object));
        if (next.empty()) {
            std::string line = "Level" + std::to_string(level) + ":";
            for (const std::string& p : order) line += " " + p;
            deadEnds.push_back(line + " -> " + std::to_string(s.view().wallet) + " coins");
            return;
        }
    }
    for (const std::string& p : next) {
        std::vector<std::string> longer = order;
        longer.push_back(p);
        explore(level, longer, deadEnds, orders);
    }
}

class PurchaseOrders : public ::testing::TestWithParam<int> {};

// A new player takes the starting coins and stands on whatever zone comes next until it takes
// no more. Whatever the order, the coins must end up buying a juicer and a table, or else the
// level can never earn another coin, and the level must then sell more, or else what it earns
// can never buy the exit.
TEST_P(PurchaseOrders, EveryOrderTheStartingCoinsAllowLeavesAWayToEarn) {
    const int level = GetParam();
    std::string pile;
    {
        testsupport::TempFolder dir;
        Spender s(dir, level);
        ASSERT_TRUE(s.view().playing);
        ASSERT_TRUE(s.view().startCoins);
        pile = pathOf(s.view().startCoins->object);
    }
    std::vector<std::string> deadEnds;
    int orders = 0;
    explore(level, {pile}, deadEnds, orders);
    EXPECT_GT(orders, 1);
    std::string all;
    for (const std::string& d : deadEnds) all += d + "\n";
    EXPECT_EQ(all, "") << "orders that leave no way to earn a coin";
}

INSTANTIATE_TEST_SUITE_P(Levels, PurchaseOrders, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace autoplay_test
