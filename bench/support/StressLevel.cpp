#include "support/StressLevel.h"

#include <stdlib.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "customers/SpawnCustomer.h"
#include "customers/TableNeed.h"
#include "platform/Runtime.h"
#include "staff/Waiter.h"
#include "staff/Worker.h"

namespace benchsupport {
namespace {

using nlohmann::json;

constexpr int kTablesPerShop = 5;
// Level 4's floor is 20 wide with its walls outside it: the copies stand 4 apart.
constexpr float kShopPitch = 24.f;
constexpr int kExitPrice = 1'000'000;

// The groups of the level root that make up a shop, by name; the floor and walls are the
// template instance without a name.
const std::set<std::string> kShopGroups = {"LockTable", "LockObj",   "JuicerArea0", "Bin",
                                           "Trees",     "CarTables", "WaiterPoints"};
constexpr const char* kArena = "templates/level/Arena";
// One copy of each is enough: the exit and the shoes sell to the player, who stays home.
const std::set<std::string> kNotCopied = {"NextLevelArea", "ShoeArea"};

json& childNamed(json& parent, const std::string& name) {
    for (json& c : parent.at("children"))
        if (c.value("name", "") == name) return c;
    throw std::runtime_error("level 4 has no " + name + " under " + parent.value("name", "?"));
}

std::string copyName(int shop) {
    return "Copy" + std::to_string(shop);
}

// Points the references of a copied group at the copy's own objects, and a table's order
// bubble at a bubble of its own.
void redirect(json& j, const std::string& root, int shop) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s.rfind(root + "/", 0) != 0) return;
        const std::string rest = s.substr(root.size() + 1);
        const std::string group = rest.substr(0, rest.find('/'));
        const std::string bubble = "OrderBubbles/Bubble";
        if (kShopGroups.count(group)) {
            j = root + "/" + copyName(shop) + "/" + rest;
        } else if (rest.rfind(bubble, 0) == 0) {
            const int k = std::stoi(rest.substr(bubble.size()));
            j = root + "/" + bubble + std::to_string(shop * kTablesPerShop + k);
        }
        return;
    }
    if (j.is_structured())
        for (json& v : j) redirect(v, root, shop);
}

// A spinning stand at the table's seat whose "Player" hand takes the coins as they are laid:
// it turns every frame, so its body is never at rest and keeps meeting the table.
json coinCollector() {
    return {
        {"name", "CoinStand"},
        {"position", {0, 0.9, 0}},
        {"components", {{{"type", "RotateSelf"}}, {{"type", "Rigidbody"}, {"isKinematic", true}}}},
        {"children",
         {{{"name", "CoinHand"},
           {"tag", "Player"},
           {"components",
            {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {0.8, 0.8, 0.8}}}}}}}}};
}

// The table areas of a shop group (LockTable, LockObj, CarTables), in tree order.
void eachTableArea(json& group, const std::function<void(json&)>& f) {
    for (json& c : group.at("children"))
        if (c.value("name", "").rfind("TableArea", 0) == 0) f(c);
}

json shopCopy(const json& level, int shop) {
    const std::string root = level.at("name");
    json copy = {{"name", copyName(shop)},
                 {"position", {kShopPitch * static_cast<float>(shop), 0, 0}},
                 {"children", json::array()}};
    for (const json& child : level.at("children")) {
        const std::string name = child.value("name", "");
        if (!kShopGroups.count(name) && child.value("template", "") != kArena) continue;
        json c = child;
        redirect(c, root, shop);
        // As the built save leaves them: LevelProcess switches only the original's groups.
        if (name == "LockTable" || name == "LockObj" || name == "CarTables") c["active"] = true;
        if (name == "Trees") childNamed(c, "CarTrees")["active"] = true;
        if (name == "LockObj") {
            json kept = json::array();
            for (json& area : c["children"])
                if (!kNotCopied.count(area.value("name", ""))) kept.push_back(area);
            c["children"] = kept;
        }
        if (c.contains("children"))
            eachTableArea(c, [](json& area) { area["children"].push_back(coinCollector()); });
        copy["children"].push_back(c);
    }
    return copy;
}

}  // namespace

json stressLevel(const json& level4, int blocks) {
    if (blocks < 1) throw std::invalid_argument("a stress level needs at least one shop");
    json file = level4;
    json& level = file.at("objects").at(0);
    // Ten shops' coins would buy the exit within a minute of play and the level would restart;
    // held out of reach, the level plays on for the whole recording.
    for (json& component : level.at("components"))
        if (component.value("type", "") == "LevelData") component["nextLevelNeed"] = kExitPrice;
    json& customers = childNamed(level, "Customers");
    json& bubbles = childNamed(level, "OrderBubbles");
    // The spawner's child k is the queue of the k-th table to start, and queue k + 1 of the
    // shipped level serves its table k. The copies' tables start first, each shop's in tree
    // order: they are on when the level comes in, the original's groups are switched on by it.
    json queues = json::array();
    for (int k = 0; k < kTablesPerShop; ++k)
        queues.push_back(childNamed(customers, "Queue" + std::to_string(k + 1)));
    customers["children"] = json::array({childNamed(customers, "Pool")});
    const json bubble = childNamed(bubbles, "Bubble0");
    for (int shop = 1; shop <= blocks; ++shop) {
        const int at = shop % blocks;  // the original last
        if (at > 0) level["children"].push_back(shopCopy(level, at));
        for (int k = 0; k < kTablesPerShop; ++k) {
            json queue = queues[static_cast<std::size_t>(k)];
            queue["name"] = "Queue" + std::to_string(customers["children"].size());
            queue["position"][0] =
                queue["position"][0].get<float>() + kShopPitch * static_cast<float>(at);
            customers["children"].push_back(queue);
            if (at == 0) continue;
            json b = bubble;
            b["name"] = "Bubble" + std::to_string(at * kTablesPerShop + k);
            bubbles["children"].push_back(b);
        }
    }
    return file;
}

void checkStressLevel(platform::Runtime& runtime, int blocks) {
    const auto want = static_cast<std::size_t>(blocks);
    auto fail = [](const std::string& what) {
        throw std::runtime_error("the stress level is not as built: " + what);
    };
    if (runtime.scene.findComponents<staff::Waiter>(false).size() != want) fail("waiters");
    if (runtime.scene.findComponents<staff::Worker>(false).size() != want) fail("workers");
    const customers::SpawnCustomer* spawner = customers::SpawnCustomer::spawner.get();
    if (!spawner || spawner->allTable.size() != want * kTablesPerShop) fail("tables");
    for (std::size_t k = 0; k < spawner->allTable.size(); ++k) {
        const customers::TableNeed* table = spawner->allTable[k].get();
        const platform::GameObject* queue = spawner->gameObject().child(k + 1);
        if (!table || !queue ||
            std::abs(queue->transform().position().x - table->transform().position().x) > 0.5f)
            fail("the queue of table " + std::to_string(k));
    }
    // The copies' tables (the first to start) lose their coins to the stands as they are laid:
    // with the stands at rest their piles would grow by hundreds.
    const std::size_t copied = (want - 1) * kTablesPerShop;
    std::size_t coins = 0;
    for (std::size_t k = 0; k < copied; ++k)
        if (const platform::GameObject* pile = spawner->allTable[k]->gameObject().child(1))
            coins += pile->childCount();
    if (coins > 2 * copied) fail(std::to_string(coins) + " coins left on the copies' tables");
}

StressResources::StressResources(int blocks) {
    char name[] = "/tmp/pulpstand-stress-XXXXXX";
    if (!mkdtemp(name)) throw std::runtime_error("cannot make a temporary folder");
    dir_ = name;
    std::filesystem::copy(PULP_BUILD_RESOURCES_DIR, dir_,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    const std::filesystem::path file = dir_ / "levels" / "Level4.json";
    json level4;
    {
        std::ifstream in(file);
        level4 = json::parse(in);
    }
    std::ofstream out(file);
    out << stressLevel(level4, blocks).dump();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

StressResources::~StressResources() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

}  // namespace benchsupport
